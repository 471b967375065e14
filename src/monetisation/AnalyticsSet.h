#pragma once
// Every analytics event the game sends, by name (the ad manager sends its own three).
#include <string>

class AnalyticsSet {
public:
    static void SetStartGame(int id);  // once per installation for each id
    static void SetPlayGame(const std::string& id);
    static void SetPopup(int id);
    static void SetStatusInternet(const std::string& status);
    static void SetSpeedUp(const std::string& s);
    static void SetItem(const std::string& item);
    static void SetRateLog(int rate);
    static void SetPopUpShow(int id);  // nothing for ids without a pop-up name
    static void SetPopUpReward(const std::string& s);
    static void SetRivive(const std::string& s);
    static void SetLogEvent(const std::string& s);
};
