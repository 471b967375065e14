#pragma once
// Typed accessors for every preference key, each with its key and default.
#include <string>

class Pref {
public:
    static void SetSensi(float sen);
    static float GetSensi();
    static void SetMussic(bool Music);
    static bool GetMussic();
    static void SetSfx(bool Sfx);
    static bool GetSfx();
    static void SetPointSave(int point);
    static int GetPointSave();
    static void SetPointLoadChapter(int point);
    static int GetPointLoadChapter();
    static void SetCheckSave(int point);
    static int GetCheckSave();
    static void ResetData();
    static void SetLanguage(const std::string& lan);
    static std::string GetLanguage();
    static void SetFirstGet(int index);
    static int GetFirstGet();
    static void SetStartGame(int id);
    static int GetStartGame(int id);
    static void SetCountPopup();
    static void SetCountPopup(int index);
    static int GetCountPopup();
    static void SetRate(int i);
    static int GetRate();
    static void SetShowRate(int i);
    static int GetShowRate();
    static void SetItemDisplay(int id);
    // A decimal integer; anything else reads as 0 (a name without its number has no effect).
    static int ConverInt(const std::string& s);
};
