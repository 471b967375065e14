/*
 * Pins down the exact event names that the analytics wrapper sends, since a changed letter would
 * start a different event. Each call's argument is turned into a name, and Events() returns what
 * was sent, in order. The last test also depends on the preference store, where the wrapper
 * remembers which start-game events have gone out.
 */
#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "monetisation/AnalyticsSet.h"

class AnalyticsSetTest : public GameTest {};

TEST_F(AnalyticsSetTest, EveryOperationSendsItsExactName) {
    AnalyticsSet::SetPlayGame("1_0");
    AnalyticsSet::SetPopup(3);
    AnalyticsSet::SetStatusInternet("True");
    AnalyticsSet::SetSpeedUp("1_2");
    AnalyticsSet::SetItem("Card");
    AnalyticsSet::SetRateLog(4);
    // This id is translated to a fixed name, 14 giving SHOW_POPUP_GET_1_STEERING, while
    // SetPopup(3) above puts the number itself in the name.
    AnalyticsSet::SetPopUpShow(14);
    AnalyticsSet::SetPopUpReward("GET_PIN1");
    AnalyticsSet::SetRivive("CHECKREVIVE_1_1");
    AnalyticsSet::SetLogEvent("WINGAME_1");
    // The whole list is compared, so order and count matter too. The double underscore before
    // GET_PIN1 is part of the expected name.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "PLAYGAME_1_0", "COUNTPOPUPSHOW_3", "CHECKINTERNET_True",
                            "CHECK_SPEEDUP_1_2", "PICKUP_Card", "RATE_US_4_STAR",
                            "SHOW_POPUP_GET_1_STEERING", "CLICK_BUTTON_REWARD_POPUP__GET_PIN1",
                            "CHECKREVIVE_1_1", "WINGAME_1"}));
}

TEST_F(AnalyticsSetTest, PopUpsWithoutANameSendNoShowEvent) {
    // Ids with no name, the negative one included, are dropped silently instead of sending a
    // partial name.
    for (int id : {15, 20, -1}) AnalyticsSet::SetPopUpShow(id);
    EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsSetTest, StartGameIsSentOncePerInstallation) {
    AnalyticsSet::SetStartGame(1);
    AnalyticsSet::SetStartGame(1);
    AnalyticsSet::SetStartGame(2);
    // The repeat of 1 is swallowed but 2 still goes out, so the memory is kept per number.
    EXPECT_EQ(Events(), (std::vector<std::string>{"STARTGAME_1", "STARTGAME_2"}));
    lk::Prefs::DeleteAll();  // a cleared store is a new installation
    AnalyticsSet::SetStartGame(1);
    EXPECT_EQ(Events().back(), "STARTGAME_1");
    EXPECT_EQ(Events().size(), 3u);
}
