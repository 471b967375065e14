/*
 * Keeps the text tables, the current language and the change listeners in one process-wide state.
 * Lookups load the tables on first use, unless LoadTables was called before. SetLanguage resolves
 * a name through FindLanguage and runs the listeners after the switch, so they already read texts
 * in the new language.
 */
#include "platform/services/Localization.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/io/SceneLoader.h"

namespace lk {

namespace {

constexpr const char* kFallbackLanguage = "English";

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    bool loaded = false;
    std::map<std::string, Table, std::less<>> tables;
    std::string current = kFallbackLanguage;
    std::map<int, std::function<void()>> listeners;
    // Ids only grow and are not reused, so an id held after removal cannot come to mean another
    // listener.
    int nextListener = 1;
};

State& S() {
    static State state;
    return state;
}

void EnsureLoaded() {
    if (!S().loaded) Localization::LoadTables(Resources::Root() / "locale");
}

bool ReadTable(const std::filesystem::path& file, Table& table) {
    std::ifstream in(file);
    nlohmann::json doc;
    try {
        // A file that could not be opened reads as empty input, which is a syntax error and so is
        // reported here too.
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range
        Log::Error("locale " + file.string() + ": " + e.what());
        return false;
    }
    if (!doc.is_object()) {
        Log::Error("locale " + file.string() + ": expected {\"key\": \"text\", ...}");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (IsCommentKey(it.key())) continue;
        if (!it->is_string()) {
            Log::Error("locale " + file.string() + ": '" + it.key() + "' is not a text");
            // Only this entry is dropped; the rest of the table stays usable.
            continue;
        }
        table[it.key()] = it->get<std::string>();
    }
    return true;
}

// The pointer leads into the stored table and holds only until the tables are loaded again.
const std::string* Lookup(std::string_view language, std::string_view key) {
    const auto& tables = S().tables;
    auto t = tables.find(language);
    if (t == tables.end()) return nullptr;
    auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
}

}  // namespace

int Localization::LoadTables(const std::filesystem::path& folder) {
    State& s = S();
    // Set before reading, so an unreadable folder is not tried again at every lookup.
    s.loaded = true;
    // The current language stays as it is; if its table is gone, Get uses the fallback.
    s.tables.clear();
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. The file name without its extension becomes the language name.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        Table table;
        if (ReadTable(entry.path(), table))
            s.tables[entry.path().stem().string()] = std::move(table);
    }
    if (error) Log::Error("locale: cannot read " + folder.string() + ": " + error.message());
    return static_cast<int>(s.tables.size());
}

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const auto& [name, table] : S().tables) names.push_back(name);
    return names;
}

std::string Localization::FindLanguage(std::string_view name) {
    EnsureLoaded();
    const auto& tables = S().tables;
    // The full name is tried first, so a table for a region wins over the general one.
    if (tables.count(name)) return std::string(name);
    // "Portuguese (Brazil)" is cut at the bracket, leaving "Portuguese " whose trailing space is
    // trimmed below; "English-US" is cut to "English".
    const size_t region = name.find_first_of("(-_");
    if (region == std::string_view::npos) return {};
    std::string_view base = name.substr(0, region);
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    return tables.count(base) ? std::string(base) : std::string();
}

bool Localization::SetLanguage(std::string_view name) {
    const std::string found = FindLanguage(name);
    if (found.empty()) return false;
    // Compares the resolved name: going from "English" to "English-US" with only an English table
    // succeeds without calling a listener.
    if (found == S().current) return true;
    S().current = found;
    // A copy: a listener may add or remove listeners (a text enabling or disabling others).
    const auto listeners = S().listeners;
    // The id is checked in the live map, so a listener removed during this round is skipped, while
    // one added during it waits for the next change.
    for (const auto& [id, listener] : listeners)
        if (S().listeners.count(id)) listener();
    return true;
}

const std::string& Localization::CurrentLanguage() {
    // Returns a reference to the stored name, which changes with a later SetLanguage; copy it to
    // keep the old one.
    return S().current;
}

std::string Localization::Get(std::string_view key) {
    EnsureLoaded();
    if (const std::string* text = Lookup(S().current, key)) return *text;
    if (const std::string* text = Lookup(kFallbackLanguage, key)) return *text;
    return std::string(key);
}

int Localization::AddListener(std::function<void()> listener) {
    const int id = S().nextListener++;
    S().listeners[id] = std::move(listener);
    return id;
}

void Localization::RemoveListener(int id) {
    S().listeners.erase(id);
}

}  // namespace lk
