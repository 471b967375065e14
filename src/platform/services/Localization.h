#pragma once
// The localisation service: texts by key in the current language.
//
// Each language is a table resources/locale/<Language>.json, {"key": "text", ...}, named as the
// game names languages ("English", "Vietnamese", "Russian", "Spanish", "Portuguese",
// "Indonesian"). The tables are read on first use. Get falls back to English, then to the key
// itself, so a missing translation shows something rather than nothing.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

class Localization {
public:
    // Reads every <Language>.json of the folder, replacing the tables read before; faults are
    // logged and a broken file leaves its language out. Returns the number of tables read.
    static int LoadTables(const std::filesystem::path& folder);

    static std::vector<std::string> Languages();  // the languages that have a table, sorted
    // The table's name for `name`: the name itself, or without its region part
    // ("Portuguese (Brazil)", "English-US"); empty when there is no such table.
    static std::string FindLanguage(std::string_view name);
    static bool HasLanguage(std::string_view name) { return !FindLanguage(name).empty(); }

    // Makes `name` current when there is a table for it (false, and nothing changes, when there
    // is none). Listeners run when the language really changes.
    static bool SetLanguage(std::string_view name);
    static const std::string& CurrentLanguage();  // "English" until set

    static std::string Get(std::string_view key);

    // Called after every change of language (texts with a key refresh through this).
    static int AddListener(std::function<void()> listener);
    static void RemoveListener(int id);
};

}  // namespace lk
