#pragma once
// The preference store: typed key-value pairs (int, float, string) kept in one SQLite file.
// Reads and writes go to memory; Save hands a snapshot of everything to a writer thread, which
// replaces the file's contents in one transaction, so a flush never holds up a frame and a crash
// leaves either the old or the new contents. Where the file lives, its format and the guarantees
// are written down in docs/preferences.md.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace lk {

// One store kept in one file. Values are typed: a Get of a key stored with another type returns
// the fallback, and a Set replaces the value whatever its previous type. Keys are arbitrary
// strings. All members may be called from any thread.
class PrefStore {
public:
    // Reads `file` if it exists; the file and its folder are created by the first write. Never
    // throws: a file that is not a readable store is renamed to "<file>.corrupt-<UTC time>" with
    // a warning and the store starts empty; one that cannot be read for another reason (an I/O
    // error, a lock held too long) is logged, left alone, and the store starts empty.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();  // finishes the writes already handed over by Save
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);  // NaN is refused with a warning
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands a snapshot of every value to the writer thread and returns at once. Does nothing when
    // nothing changed since the last successful write; after a failed write it writes again.
    void Save();
    // Blocks until every Save so far has been written or has failed. True when the file holds
    // the last snapshot handed over (also when there was nothing to write).
    bool WaitForWrites();

    const std::filesystem::path& file() const { return file_; }

    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

private:
    struct Snapshot {
        Values values;
        std::uint64_t changeCount;
        std::uint64_t ticket;
    };

    template <typename T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    void RunWriter();

    const std::filesystem::path file_;
    mutable std::mutex mutex_;  // guards everything below
    Values values_;
    std::uint64_t changeCount_ = 0;         // bumped by every Set and Delete
    std::uint64_t writtenChangeCount_ = 0;  // change count of the file's contents
    std::optional<Snapshot> queued_;        // newest snapshot not yet taken by the writer
    std::uint64_t ticketsIssued_ = 0;       // one per snapshot handed over
    std::uint64_t ticketsDone_ = 0;         // highest ticket written or failed
    bool lastWriteOk_ = true;
    bool stopping_ = false;
    std::condition_variable snapshotQueued_;
    std::condition_variable writeDone_;
    std::thread writer_;  // started by the first Save that has something to write
};

// The process-wide store the game reads and writes. Open (or the first Store) happens at
// start-up; Save at pause and on the game's explicit flushes; Close at quit.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Closes the current store (saving it) and opens "prefs.db" in `dataDirectory`.
    static void Open(std::filesystem::path dataDirectory);
    // The open store; opens the directory of the last Open, or DefaultDirectory(), when none is.
    // The reference stays valid until the next Open or Close.
    static PrefStore& Store();
    // Saves, waits for the write and closes the store (quit). Does nothing when none is open.
    static void Close();
    // $LK_DATA_DIR when set; else the user's data folder (UserFolderPath).
    static std::filesystem::path DefaultDirectory();

    static int GetInt(std::string_view key, int fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(std::string_view key, float fallback = 0.f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
};

}  // namespace lk
