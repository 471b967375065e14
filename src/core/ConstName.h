/*
 * Keeps texts that several parts of the game must spell alike in one place, as compile-time
 * constants that need no object and no start-up order. The exception is the language table, which
 * is reached through a function and read by ToCountryCode.
 */
#pragma once
// The game's shared strings: tags, layer names, preference keys, analytics prefixes and item
// labels, reward kinds, pop-up names, language names, and the system-language table.
#include <array>
#include <string>
#include <string_view>

#include "platform/services/SystemInfo.h"

// Holds no per-object state. The constants are plain char pointers, so comparing two with ==
// compares addresses; compare through std::string or std::string_view to compare the text.
class ConstName {
public:
    // Tags.
    static constexpr const char* ItemTag = "item";
    // A tag matches only when the whole text is equal, letter case included, so a change here
    // needs the same change wherever the tag is assigned.
    static constexpr const char* DroneMove = "DroneMove";
    static constexpr const char* DroneMove2 = "DroneOpen2";
    static constexpr const char* DroneOpen2 = "DroneOpen2";
    static constexpr const char* None = "none";
    // Differs from the layer text "Player" below; the two cannot stand in for each other.
    static constexpr const char* Player_Tag = "Player_Tag";
    static constexpr const char* SetCamera = "SetCamera";
    static constexpr const char* BoxDrone = "BoxDrone";
    // PointSaveKey below has the same text but names a stored preference, so either can change
    // without the other.
    static constexpr const char* PointSave = "PointSave";
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* GameWin = "GameWin";
    static constexpr const char* SetPlayer = "SetPlayer";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* elevator = "elevator";
    static constexpr const char* line = "line";
    static constexpr const char* ThangDoc = "ThangDoc";
    static constexpr const char* Day = "Day";
    static constexpr const char* Switch = "Switch";
    static constexpr const char* DayDien = "DayDien";
    static constexpr const char* Elec = "Elec";
    static constexpr const char* DungCu = "DungCu";
    // The text starts with a capital although the constant does not; write the constant, not its
    // name, when comparing.
    static constexpr const char* brid = "Brid";
    static constexpr const char* SetBot = "SetBot";
    static constexpr const char* Kagaru = "Kagaru";
    static constexpr const char* ColliderKagaru = "ColliderKagaru";
    static constexpr const char* BoxObstacle = "BoxObstacle";
    static constexpr const char* Status = "status";  // the animation parameter

    // Layers.
    static constexpr const char* Player = "Player";
    // Layer names follow no common letter case ("Default", "ETC", "wall"), so a lookup has to use
    // the constant exactly as it stands.
    static constexpr const char* NullBox = "NullBox";
    static constexpr const char* DefaultLayer = "Default";
    static constexpr const char* EtcLayer = "ETC";
    static constexpr const char* WallLayer = "wall";  // what a dragged wire is stretched to

    // Preference keys.
    static constexpr const char* Sensitivity = "Sensitivity";
    // Saved values are found by these texts. Changing one leaves a player's stored value behind
    // under the old key, and the game then reads the setting as if it had not been saved.
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* PointSaveKey = "PointSave";
    static constexpr const char* PointLoadChapter = "PointLoadChapter";
    static constexpr const char* CheckSave = "CheckSave";
    static constexpr const char* KeyDoor = "KeyDoor";
    static constexpr const char* KeyTu = "KeyTu";
    static constexpr const char* CheckFirstGet = "CheckFirstGet";
    // The underscore at the end is part of the text, unlike in the other preference keys.
    static constexpr const char* StartGameCheck = "StartGameCheck_";
    static constexpr const char* CountPopup = "CountPopup";
    static constexpr const char* CheckShowRate = "CheckShowRate";
    static constexpr const char* CheckShowRateFirst = "CheckShowRateFirst";
    // The capital P inside the word is part of the stored key and has to stay for existing saves
    // to be found.
    static constexpr const char* ItemDisPlay = "ItemDisPlay";
    static constexpr const char* CheckFirstLan = "CheckFirstLan";
    // A separate entry from Language and CheckFirstLan; writing one does not change the others.
    static constexpr const char* CheckLanguage = "CheckLanguage";
    static constexpr const char* Language = "Language";

    // Analytics prefixes and item labels.
    static constexpr const char* OPENDOOR = "OPENDOOR_";
    // The prefixes carry their own separator, so a caller appends its suffix directly: PICKUP
    // followed by CardItem gives "PICKUP_Card".
    static constexpr const char* STARTGAME = "STARTGAME_";
    static constexpr const char* PLAYGAME = "PLAYGAME_";
    static constexpr const char* COUNTPOPUPSHOW = "COUNTPOPUPSHOW_";
    static constexpr const char* CHECKINTERNET = "CHECKINTERNET_";
    static constexpr const char* PICKUP = "PICKUP_";
    // Has no underscore at the end, unlike its neighbours, so a suffix added to it would run
    // straight into the last word.
    static constexpr const char* CLICK_BUTTON_DOOR_DRONE = "CLICK_BUTTON_DOOR_DRONE";
    static constexpr const char* CLICK_BUTTON_KEYCARD = "CLICK_BUTTON_KEYCARD_";
    static constexpr const char* CHECK_SPEEDUP = "CHECK_SPEEDUP_";
    static constexpr const char* RATE_US = "RATE_US_";
    static constexpr const char* SHOW_POPUP = "SHOW_POPUP_";
    // From here on the texts are item labels, without a separator of their own.
    static constexpr const char* ControllerItem = "Controller";
    static constexpr const char* CardItem = "Card";
    static constexpr const char* EGG = "EGG";
    static constexpr const char* LIGHT = "LIGHT";
    static constexpr const char* VOLANG = "VOLANG";
    static constexpr const char* BUA = "BUA";
    static constexpr const char* THANGGAY = "THANG_GAY";

    // Language names.
    static constexpr const char* English = "English";
    // These spellings equal the names in the language table, so a result of ToCountryCode can be
    // compared with them by text. The table knows more languages than are listed here: French, for
    // one, gives "French", which has no constant, so code that branches on these names needs a
    // default case.
    static constexpr const char* Vietnamese = "Vietnamese";
    static constexpr const char* Spanish = "Spanish";
    static constexpr const char* Portuguese = "Portuguese";
    static constexpr const char* Indonesian = "Indonesian";
    static constexpr const char* Russian = "Russian";

    // The reward kinds of the reward pop-ups, indexed by an item's EnumGetGift.
    static constexpr std::array<const char*, 6> CheckWatchAdsPopUp = {
        "X2Speed", "Get1Pin", "ConnectX2", "ConnectAll", "CLAIMX2", "CLAIMALL"};

    // Analytics names of the reward pop-ups by pop-up index.
    static constexpr std::array<const char*, 15> Name_Popups = {"GET_PIN1",
                                                                "GET_PIN2",
                                                                "DIEU_KHIEN",
                                                                "CLIMB_TO_VENT",
                                                                "CONNECT_THE_POWER_X1",
                                                                "THE_DOOR",
                                                                "ROTATE_TO_OPEN",
                                                                "TURN_ON_THE_POWER",
                                                                "CONNECT_THE_POWER_ALL",
                                                                "CONNECT_THE_EGGS",
                                                                "THE_HAMMER",
                                                                "GET_1STAIRS",
                                                                "GET_ALL_STAIRS",
                                                                "REPAIR_THE_STAIR",
                                                                "GET_1_STEERING"};

    // System language to language name, one entry per value of lk::SystemLanguage.
    static const std::array<std::pair<lk::SystemLanguage, const char*>, 43>& COUTRY_CODES();
    // The table's entry; a language missing from it reads as the undetermined value's, "English".
    static std::string ToCountryCode(lk::SystemLanguage language);
};
