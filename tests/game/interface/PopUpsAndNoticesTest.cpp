/*
 * Plays reward pop-ups, the rating panel and timed notices on objects built in code. A pop-up
 * request passes through UiManager to PopUpmanager, which shows it, counts it and sends events;
 * WatchAds then grants what is pending. ShowRate opens its panel through the same UiManager, by
 * rewards or by game time. Notices run as timed sequences in which a new one replaces the old.
 * Time is stepped just short of and just past each limit, so durations are tested from both sides.
 */
#include "core/GameController.h"
#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "interface/Notifications.h"
#include "interface/PopUpmanager.h"
#include "interface/ShowRate.h"
#include "interface/UiManager.h"
#include "platform/runtime/Time.h"

// A HUD with the reward pop-ups, the rating panel and the notice frame, built in code.
class PopUpsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::GameObject& hud = world.CreateObject("HUD");
        ui = &hud.AddComponent<UiManager>();
        ui->PopUpRate = &Child(hud, "PopUpRate");
        lk::GameObject& root = world.CreateObject("PopUps");
        popUps = &root.AddComponent<PopUpmanager>();
        popUps->Container = &Child(root, "Container");
        // Requests pick a pop-up by its position in this list, so the order of insertion is its
        // number, 0 to 28.
        for (int id = 0; id < 29; ++id)
            popUps->PopUps.push_back(&Child(*popUps->Container, "PopUp" + std::to_string(id)));
        Frames(1);
    }
    lk::GameObject& Child(lk::GameObject& parent, const std::string& name) {
        lk::GameObject& child = world.CreateObject(name);
        child.transform().SetParent(&parent.transform());
        // Starts hidden, so a test that finds it shown knows that the code under test opened it.
        child.SetActive(false);
        return child;
    }
    UiManager* ui = nullptr;
    PopUpmanager* popUps = nullptr;
};

TEST_F(PopUpsTest, ARequestOpensThePopUpCountsItAndPausesTheGame) {
    ui->SetPopUp(0, "Get1Pin");
    EXPECT_TRUE(Shown(popUps->Container));
    EXPECT_TRUE(Shown(popUps->PopUps[0]));
    EXPECT_EQ(Pref::GetCountPopup(), 1);
    EXPECT_EQ(Events(), std::vector<std::string>({"COUNTPOPUPSHOW_1", "SHOW_POPUP_GET_PIN1"}));
    // The game still runs at 0.2 s and stands at 0.4 s: the pause follows the opening with a short
    // delay.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(lk::Time::timeScale(), 1.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(lk::Time::timeScale(), 0.f);
}

TEST_F(PopUpsTest, APopUpAnsweredBeforeThePauseLeavesTheGameRunning) {
    ui->SetPopUp(9, "X2Speed");
    // Called without arguments, this closes the pop-up. The 0.5 s that follow reach past the
    // moment of the pause, so a pause left pending would show as time scale 0.
    popUps->SetPopUp();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(lk::Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown(popUps->Container));
}

TEST_F(PopUpsTest, WatchAdsGrantsTheRewardOnceAndSendsItsEvent) {
    lk::GameObject& game = world.CreateObject("Game");
    GameController& controller = game.AddComponent<GameController>();
    // The pin reward acts on the controller's list, so this test needs a controller with pins of
    // its own. One reward takes both.
    for (int pin = 0; pin < 2; ++pin)
        controller.pins.push_back(&world.CreateObject("Pin").AddComponent<Pin>());
    Frames(1);
    ui->SetPopUp(0, "Get1Pin");
    popUps->WatchAds();
    EXPECT_FALSE(Shown(popUps->Container));
    EXPECT_FALSE(controller.pins[0]->gameObject().activeSelf());  // both taken
    EXPECT_FALSE(controller.pins[1]->gameObject().activeSelf());
    EXPECT_EQ(Events().back(), "CLICK_BUTTON_REWARD_POPUP__GET_PIN1");
    // The first call used up the pending reward, so a second must leave the number of events as it
    // is.
    const size_t sent = Events().size();
    popUps->WatchAds();  // nothing pending
    EXPECT_EQ(Events().size(), sent);
}

TEST_F(PopUpsTest, PopUpsPastTheNamedOnesAndUnknownKeysSendNothing) {
    ui->SetPopUp(26, "X2Speed");
    EXPECT_EQ(Events(), std::vector<std::string>{"COUNTPOPUPSHOW_1"});  // counted, not named
    EXPECT_EQ(Pref::GetCountPopup(), 1);
    popUps->WatchAds();
    ui->SetPopUp(3, "NoSuchReward");
    popUps->WatchAds();
    // The show event follows the number 3 although the key names no reward. Neither WatchAds call
    // adds an event, and the second request is counted as 2.
    EXPECT_EQ(Events(), std::vector<std::string>(
                            {"COUNTPOPUPSHOW_1", "COUNTPOPUPSHOW_2", "SHOW_POPUP_CLIMB_TO_VENT"}));
}

TEST_F(PopUpsTest, TheRatingPanelComesAtTheFourthRewardThenEveryFifth) {
    ShowRate& rate = world.CreateObject("Rate").AddComponent<ShowRate>();
    Frames(1);
    for (int i = 0; i < 3; ++i) rate.SetReward();
    EXPECT_FALSE(Shown(ui->PopUpRate));
    rate.SetReward();
    EXPECT_TRUE(Shown(ui->PopUpRate));
    // Three rewards open nothing and the fourth does. The step then becomes 5, which spaces the
    // later showings.
    EXPECT_EQ(rate.showReWard, 5);
    EXPECT_EQ(Pref::GetShowRate(), 1);
}

TEST_F(PopUpsTest, TheRatingTimerRunsOnGameTimeAndNeverOpensForARatedPlayer) {
    struct Case {
        int rated;
        bool opens;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        Pref::SetRate(c.rated);
        // Opening the panel raises this count, so it is reset along with the panel and each case
        // starts alike.
        Pref::SetShowRate(0);
        ui->PopUpRate->SetActive(false);
        lk::Time::SetTimeScale(1);
        ShowRate& rate = world.CreateObject("Rate").AddComponent<ShowRate>();
        Frames(1);
        // At 299 s the panel is still closed in both cases; at 301 s it is open for the unrated
        // player alone.
        Seconds(299);
        EXPECT_FALSE(Shown(ui->PopUpRate));
        Seconds(2);
        EXPECT_EQ(Shown(ui->PopUpRate), c.opens);
        // Switches this pass's timer off so that it cannot open the panel during the next pass.
        rate.gameObject().SetActive(false);
    }
}

class NoticesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lk::GameObject& root = world.CreateObject("Notices");
        notices = &root.AddComponent<Notifications>();
        notices->Notificaion = &world.CreateObject("Frame");
        // Notices are addressed by position, 0 to 24; the tests reach up to number 20.
        for (int k = 0; k < 25; ++k) notices->Notifis.push_back(&world.CreateObject("N"));
        for (auto& n : notices->Notifis) n->SetActive(false);
        notices->Notificaion->SetActive(false);
        Frames(1);
    }
    // The notice on screen, -1 for none.
    int OnScreen() const {
        // Gives the lowest number if several are on.
        for (size_t k = 0; k < notices->Notifis.size(); ++k)
            if (notices->Notifis[k]->activeSelf()) return static_cast<int>(k);
        return -1;
    }
    Notifications* notices = nullptr;
};

TEST_F(NoticesTest, ASequenceShowsItsNoticesForTheirDurationsWithGapsBetween) {
    notices->SetNotifiCation(1);  // wait 5; 0 for 2.5; 1 for 5; 2 for 4
    Seconds(4.9f);
    EXPECT_EQ(OnScreen(), -1);
    Seconds(0.2f);
    EXPECT_EQ(OnScreen(), 0);
    EXPECT_TRUE(notices->Notificaion->activeSelf());
    Seconds(2.4f);  // 7.5: the gap
    EXPECT_EQ(OnScreen(), -1);
    // The frame goes off together with the notice during a gap, so no empty frame stays on screen.
    EXPECT_FALSE(notices->Notificaion->activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(OnScreen(), 1);
    // From 7.7 s to 17.2 s. Notices 1 and 2 take 9 s between them, and the rest covers the short
    // gaps, so the sequence is over.
    Seconds(9.5f);
    EXPECT_EQ(OnScreen(), -1);
}

TEST_F(NoticesTest, ANewSequenceStopsTheRunningOneAtOnce) {
    notices->SetNotifiCation(8);  // notice 20 for 1.5
    Frames(1);
    EXPECT_EQ(OnScreen(), 20);
    notices->SetNotifiCation(6);  // wait 0.2; notice 18
    // No frame has passed since the call: the old notice is hidden within it, before the new
    // sequence's wait begins.
    EXPECT_EQ(OnScreen(), -1);
    Seconds(0.3f);
    EXPECT_EQ(OnScreen(), 18);
    notices->SetNotifiCation(0);  // no such sequence: only the stop
    EXPECT_EQ(OnScreen(), -1);
    // Long enough for notice 18 or a leftover step of the stopped sequence to come back if it were
    // still running.
    Seconds(5);
    EXPECT_EQ(OnScreen(), -1);
}
