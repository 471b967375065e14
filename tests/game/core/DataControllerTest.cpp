/*
 * Runs the DataController counters inside the core_game fixture scene and checks three things: the
 * values returned, the HUD objects that follow the counters, and the pop-up requests they cause.
 * SetUp loads the scene afresh for each test, takes both singletons from it and steps one frame
 * before any counter is touched. Within a test the calls depend on the ones before them, so their
 * order is part of what is checked.
 */
#include "TestPaths.h"
#include "core/DataController.h"

#include <string>
#include <vector>

#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "interface/UiManager.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"

namespace {


// The counters with the game's HUD: pop-ups are observed through the requests the HUD logs.
class DataControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(world.scenes().LoadSceneFileNow(LK_TEST_DIR "/fixtures/scenes/core_game.json"));
        data = DataController::ins.get();
        ui = UiManager::ins.get();
        ASSERT_TRUE(data && ui);
        world.Step(kFrame);  // the HUD's first frame
    }

    // Both pointers are borrowed from the loaded scene and are valid only while it stays loaded;
    // SetUp fetches them again for each test.
    DataController* data = nullptr;
    UiManager* ui = nullptr;
};

// The pop-up belongs to the first egg alone, while the mission entry appears at the third and is
// still shown at the fourth.
TEST_F(DataControllerTest, TheFirstEggOffersAPopUpAndTheThirdShowsMissionThree) {
    const struct {
        bool popUp;
        bool missionThree;
    } eggs[] = {{true, false}, {false, false}, {false, true}, {false, true}};
    for (int i = 0; i < 4; ++i) {
        int count = 0;
        // OpensPopUp reports only whether a request was logged, so the new egg count leaves the
        // lambda through a captured variable.
        EXPECT_EQ(OpensPopUp([&] { count = data->SetEgg(); }), eggs[i].popUp) << "egg " << i + 1;
        EXPECT_EQ(count, i + 1);
        EXPECT_EQ(Shown(ui->UiMission[3]), eggs[i].missionThree) << "egg " << i + 1;
    }
    // The count is 4 here. A result of 3 shows that SetEgg with an argument stores the number;
    // adding it would give 7.
    EXPECT_EQ(data->SetEgg(3), 3);
    EXPECT_EQ(data->eggs, 3);
}

TEST_F(DataControllerTest, StairPiecesOfferPopUpsOnTheFirstAndThirdAndShowTheirCount) {
    auto& count = *ui->TextUi[0];
    for (int piece = 1; piece <= 4; ++piece) {
        EXPECT_EQ(OpensPopUp([&] { data->SetManhCauThangIndex(); }), piece == 1 || piece == 3)
            << "piece " << piece;
        EXPECT_TRUE(Shown(ui->IconUi[0]));
        EXPECT_EQ(count.text, std::to_string(piece));
    }
    // Four pieces are held, and the result says whether any is left after the use: 3, 2 and 1 give
    // true, 0 gives false, and the fifth use finds none and also gives false.
    const bool remaining[] = {true, true, true, false, false};
    for (int use = 0; use < 5; ++use) EXPECT_EQ(data->SetManhCauThang(), remaining[use]);
    EXPECT_EQ(data->ManhCauThang, 0) << "using a piece that is not held changes nothing";
    EXPECT_FALSE(Shown(ui->IconUi[0]));
    EXPECT_EQ(count.text, "1") << "the hidden icon keeps its last count";
    // This is the fifth pick-up but the first piece held again. A pop-up choice based on the held
    // count would see 1 and open one.
    EXPECT_FALSE(OpensPopUp([&] { data->SetManhCauThangIndex(); })) << "index keeps counting";
}

TEST_F(DataControllerTest, StairsNeedTheHammerAndAPiece) {
    const struct {
        bool hammer;
        int pieces;
        bool repairable;
    } cases[] = {{false, 0, false}, {true, 0, false}, {false, 2, false}, {true, 1, true}};
    for (const auto& c : cases) {
        // The fields are written directly, so the pick-up methods and their pop-ups play no part
        // in this check.
        data->SetBua = c.hammer;
        data->ManhCauThang = c.pieces;
        EXPECT_EQ(data->SetThang(), c.repairable) << c.hammer << " " << c.pieces;
    }
}

TEST_F(DataControllerTest, BasketsAndWheelsAreHandedOverOnce) {
    EXPECT_TRUE(data->AddBasket(4));
    EXPECT_FALSE(data->AddBasket(2)) << "one basket at a time";
    // The refused basket 2 must not replace basket 4. Taking the id also clears it to -1, which is
    // what lets the next AddBasket succeed.
    EXPECT_EQ(data->GetIdBasket(), 4);
    EXPECT_EQ(data->GetIdBasket(), -1);
    EXPECT_TRUE(data->AddBasket(2));

    data->VoLang = 1;
    EXPECT_TRUE(data->GetVolang());
    EXPECT_FALSE(data->GetVolang());
    EXPECT_EQ(data->VoLang, 0);
}

TEST_F(DataControllerTest, ALampIsCarriedShownAndPlaced) {
    // The first argument becomes the carried lamp and also picks the hand shown, and the third
    // marks the entry in ItemsActive: here hand 1 and entry 2.
    data->SetItemsMap2(1, true, 2);
    EXPECT_EQ(data->ItemsMap2, 1);
    EXPECT_EQ(data->ItemsActive, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_TRUE(Shown(ui->Handers[1]));

    // The hand is hidden first, so that only GetDataLight can be the one that shows it again.
    ui->SetHandle(1, false);
    data->GetDataLight();  // the HUD restore after a load
    EXPECT_TRUE(Shown(ui->Handers[1]));

    data->Place_light(3);
    EXPECT_EQ(data->ItemsMap2, -1);
    EXPECT_FALSE(Shown(ui->Handers[1]));
    // The fallback 0 differs from -1, so a key that was never written would fail here.
    EXPECT_EQ(lk::Prefs::GetInt("ItemDisPlay", 0), -1);
    EXPECT_EQ(data->LightDone, (std::vector<int>{0, 0, 0, 1}));
    data->GetDataLight();
    EXPECT_FALSE(Shown(ui->Handers[1])) << "no lamp carried, no hand";
}

TEST_F(DataControllerTest, TheEndStartsOnlyWhenFourDifferentSocketsAreLit) {
    // Seven calls light only sockets 0, 1 and 2: the repeats count once, and -1 and 4 lie outside
    // the four entries. Counting calls would start the end too early.
    for (int socket : {0, 1, 1, 2, 2, -1, 4}) data->SetDataLightDone(socket);
    world.Step(kFrame);
    EXPECT_FALSE(Shown(ui->UiConvertMap));
    data->SetDataLightDone(3);
    world.Step(kFrame);
    EXPECT_TRUE(Shown(ui->UiConvertMap));
    data->SetDataLightDone(3);  // lit again: the fade already running is not restarted
    Seconds(3.1f);
    EXPECT_FALSE(Shown(ui->UiConvertMap));
    EXPECT_TRUE(Shown(ui->GameFinishUi));
    // A single event shows that lighting socket 3 twice ran the end once.
    EXPECT_EQ(Events(), (std::vector<std::string>{"WINGAME_2"}));
}

TEST_F(DataControllerTest, ResertDataClearsEveryCounterButTheHammer) {
    data->SetBua1(true);
    data->ManhCauThang1(2);
    // The fields start away from their reset values, so that a counter ResertData misses shows up
    // below.
    data->index = 2;
    data->eggs = 3;
    data->VoLang = 1;
    data->ItemsMap2 = 1;
    data->IdBasket = 5;
    data->ItemsActive = {1, 1, 0, 1};
    data->LightDone = {1, 0, 1, 0};
    data->ResertData();
    EXPECT_TRUE(data->SetBua1());
    EXPECT_EQ(data->ManhCauThang1(), 0);
    EXPECT_EQ(data->index, 0);
    EXPECT_EQ(data->eggs, 0);
    EXPECT_EQ(data->VoLang, 0);
    // Nothing carried is -1 for the lamp and the basket, while the plain counters return to 0.
    EXPECT_EQ(data->ItemsMap2, -1);
    EXPECT_EQ(data->IdBasket, -1);
    EXPECT_EQ(data->ItemsActive, (std::vector<int>(4, 0)));
    EXPECT_EQ(data->LightDone, (std::vector<int>(4, 0)));
}

}  // namespace
