// Sections: the file format and SQLite helpers; reading a file (and setting a bad one aside);
// writing a snapshot; PrefStore; Prefs.
#include "platform/io/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/core/Log.h"
#include "platform/io/UserFolders.h"

namespace lk {
namespace {
namespace fs = std::filesystem;
using Value = PrefStore::Value;
using Values = PrefStore::Values;

// ---- The file format and SQLite helpers ----

// One table. The value column keeps SQLite's own type of each value (INTEGER for int, REAL for
// float, TEXT for string), which is the value's type in the store. Every write replaces the whole
// table, whatever a file brought along under that name.
constexpr const char* kReplaceTable =
    "BEGIN IMMEDIATE;"
    "DROP TABLE IF EXISTS prefs;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;";
constexpr const char* kInsertRow = "INSERT INTO prefs(key, value) VALUES(?1, ?2)";
constexpr const char* kHasTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
constexpr const char* kSelectRows = "SELECT key, value FROM prefs";
constexpr int kBusyTimeoutMs = 2000;  // another process of the game finishing its write

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }  // rolls back a transaction left open by a failure
};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

int Open(Connection& connection, const fs::path& file, int flags) {
    const int rc = sqlite3_open_v2(file.c_str(), &connection.db, flags, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(connection.db, kBusyTimeoutMs);
    // The file may come from anywhere: no schema tricks, no functions run from its schema.
    sqlite3_db_config(connection.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(connection.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // FULL syncs the journal and the file; EXTRA also syncs the folder once the journal is
    // deleted, which is the commit, so a save reported written survives a power cut too.
    return sqlite3_exec(connection.db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr);
}

// SQLite's message for the connection's last failure, with the system's reason when there is one.
std::string Describe(sqlite3* db) {
    if (!db) return "out of memory";
    std::string text = sqlite3_errmsg(db);
    if (const int error = sqlite3_system_errno(db)) {
        text += " (";
        text += std::strerror(error);
        text += ")";
    }
    return text;
}

std::string_view Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);  // after column_text, as SQLite asks
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* stmt, int index, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, index, *number);
    if (const float* real = std::get_if<float>(&value)) {
        return sqlite3_bind_double(stmt, index, *real);
    }
    return BindText(stmt, index, std::get<std::string>(value));
}

// The stored value in the store's types; none for what the store never writes (blobs, NULLs,
// integers beyond int).
std::optional<Value> ReadValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(stmt, column);
            if (number < INT_MIN || number > INT_MAX) return std::nullopt;
            return std::optional<Value>(std::in_place, static_cast<int>(number));
        }
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(stmt, column);
            // Beyond float's range (a file not written here) reads as an infinity.
            const float narrowed = std::fabs(real) <= FLT_MAX ? static_cast<float>(real)
                                   : real > 0                 ? INFINITY
                                                              : -INFINITY;
            return std::optional<Value>(std::in_place, narrowed);
        }
        case SQLITE_TEXT:
            return std::optional<Value>(std::in_place, std::string(Text(stmt, column)));
        default:
            return std::nullopt;
    }
}

// ---- Reading a file ----

enum class ReadOutcome { Read, Damaged, Failed };

struct ReadResult {
    ReadOutcome outcome;
    std::string problem;
};

// A failed read means unusable contents unless the trouble lies around the file (locks,
// permissions, the disk, memory); such a file is left alone.
bool IsContentError(int rc) {
    switch (rc & 0xff) {  // the primary code of an extended one
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_AUTH:
            return false;
        default:
            return true;
    }
}

// Reads every row of an existing file. A valid database without the table (such as an empty
// file, left by a process killed before its first commit) holds no values.
ReadResult ReadFile(const fs::path& file, Values& values) {
    Connection connection;
    auto failure = [&](int rc) {
        return ReadResult{IsContentError(rc) ? ReadOutcome::Damaged : ReadOutcome::Failed,
                          Describe(connection.db)};
    };
    // Read-write, so that a write cut short by a crash is rolled back from its journal.
    int rc = Open(connection, file, SQLITE_OPEN_READWRITE);
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3* db = connection.db;

    Statement check;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
        const std::string_view verdict = Text(check.stmt, 0);
        if (verdict != "ok") return {ReadOutcome::Damaged, std::string(verdict)};
    }
    if (rc != SQLITE_DONE) return failure(rc);

    Statement hasTable;
    rc = sqlite3_prepare_v2(db, kHasTable, -1, &hasTable.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(hasTable.stmt);
    if (rc != SQLITE_ROW) return failure(rc);
    if (sqlite3_column_int(hasTable.stmt, 0) == 0) return {ReadOutcome::Read, {}};

    Statement rows;
    rc = sqlite3_prepare_v2(db, kSelectRows, -1, &rows.stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    int skipped = 0;
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
        std::optional<Value> value = ReadValue(rows.stmt, 1);
        if (!value) {
            ++skipped;
            continue;
        }
        values.insert_or_assign(std::string(Text(rows.stmt, 0)), std::move(*value));
    }
    if (rc != SQLITE_DONE) return failure(rc);
    if (skipped > 0) {
        Log::Warning("Preferences: skipped " + std::to_string(skipped) +
                     " values of no known type in " + file.string());
    }
    return {ReadOutcome::Read, {}};
}

// "<file>.corrupt-<UTC time>", numbered when a file of that name is already there.
fs::path AsideName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

void SetAside(const fs::path& file, const std::string& problem) {
    const fs::path aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Preferences: " + file.string() + " is unusable (" + problem +
                   ") and could not be set aside: " + ec.message());
        return;
    }
    // A rollback journal would otherwise be played back into the next file of that name.
    fs::rename(file.string() + "-journal", aside.string() + "-journal", ec);
    Log::Warning("Preferences: " + file.string() + " is unusable (" + problem + "); set aside as " +
                 aside.string());
}

// ---- Writing a snapshot ----

// Replaces the file's contents with `values` in one transaction, synced to disk. On a failure
// the file keeps its old contents, and the SQLite code and `problem` say why.
int ReplaceContents(const fs::path& file, const Values& values, std::string& problem) {
    Connection connection;
    Statement insert;
    int rc = Open(connection, file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) rc = sqlite3_exec(connection.db, kReplaceTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(connection.db, kInsertRow, -1, &insert.stmt, nullptr);
    for (auto row = values.begin(); rc == SQLITE_OK && row != values.end(); ++row) {
        rc = BindText(insert.stmt, 1, row->first);
        if (rc == SQLITE_OK) rc = BindValue(insert.stmt, 2, row->second);
        if (rc == SQLITE_OK && (rc = sqlite3_step(insert.stmt)) == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(insert.stmt);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(connection.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) problem = Describe(connection.db);
    return rc;
}

// Codes of a write stopped by the file itself: damaged, or marked read-only by its permissions
// or by a format version this SQLite may only read. A write can also fail on its own SQL, and
// that must never cost the player the file.
bool IsFileAtFault(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_READONLY;
}

// A folder the game may not write in (its permissions, a read-only medium) makes a healthy
// file refuse writes too: that is no damage of the file, and nothing can be set aside there.
bool FolderIsReadOnly(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// Writes a snapshot; a failure is logged. A file at fault is set aside and the snapshot, which
// holds everything read from it, written to a fresh one.
bool WriteFile(const fs::path& file, const Values& values) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open
    fs::create_directories(file.parent_path(), ignored);
    std::string problem;
    int rc = ReplaceContents(file, values, problem);
    if (IsFileAtFault(rc) && FolderIsReadOnly(file)) {
        problem = "its folder is read-only";
    } else if (IsFileAtFault(rc)) {
        SetAside(file, problem);
        rc = ReplaceContents(file, values, problem);
    }
    if (rc != SQLITE_OK) {
        Log::Error("Preferences: could not write " + file.string() + ": " + problem +
                   "; the file keeps its previous contents");
        return false;
    }
    return true;
}

}  // namespace

// ---- PrefStore ----

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;  // first start: the first write creates it
    Values read;
    const ReadResult result = ReadFile(file_, read);
    switch (result.outcome) {
        case ReadOutcome::Read:
            values_ = std::move(read);
            Log::Info("Preferences: read " + std::to_string(values_.size()) + " values from " +
                      file_.string());
            break;
        case ReadOutcome::Damaged:
            SetAside(file_, result.problem);
            break;
        case ReadOutcome::Failed:
            Log::Error("Preferences: could not read " + file_.string() + ": " + result.problem +
                       "; starting from defaults");
            break;
    }
}

PrefStore::~PrefStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    snapshotQueued_.notify_one();
    if (writer_.joinable()) writer_.join();
}

template <typename T>
T PrefStore::Get(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void PrefStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    ++changeCount_;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {  // SQLite would store it as NULL; a NaN setting is a bug upstream
        Log::Warning("Preferences: refused NaN for key '" + std::string(key) + "'");
        return;
    }
    Set(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    ++changeCount_;
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    ++changeCount_;
}

void PrefStore::Save() {
    std::lock_guard lock(mutex_);
    if (changeCount_ == writtenChangeCount_) return;
    // A snapshot the writer has not taken yet is simply replaced: the newer one holds it all.
    queued_ = Snapshot{values_, changeCount_, ++ticketsIssued_};
    if (!writer_.joinable()) writer_ = std::thread(&PrefStore::RunWriter, this);
    snapshotQueued_.notify_one();
}

bool PrefStore::WaitForWrites() {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = ticketsIssued_;
    writeDone_.wait(lock, [&] { return ticketsDone_ >= ticket; });
    return lastWriteOk_;
}

void PrefStore::RunWriter() {
    std::unique_lock lock(mutex_);
    for (;;) {
        snapshotQueued_.wait(lock, [&] { return queued_ || stopping_; });
        if (!queued_) return;  // stopping, and every snapshot handed over is written
        const Snapshot snapshot = std::move(*queued_);
        queued_.reset();
        lock.unlock();
        const bool ok = WriteFile(file_, snapshot.values);
        lock.lock();
        lastWriteOk_ = ok;
        if (ok) writtenChangeCount_ = snapshot.changeCount;
        ticketsDone_ = snapshot.ticket;
        writeDone_.notify_all();
    }
}

// ---- Prefs ----

namespace {
std::mutex gPrefsMutex;  // guards the two below
std::unique_ptr<PrefStore> gStore;
fs::path gDirectory;  // given to the last Open; empty: the default directory

void CloseLocked() {
    if (!gStore) return;
    gStore->Save();
    gStore->WaitForWrites();
    gStore.reset();
}
}  // namespace

void Prefs::Open(std::filesystem::path dataDirectory) {
    std::lock_guard lock(gPrefsMutex);
    CloseLocked();
    gDirectory = std::move(dataDirectory);
    gStore = std::make_unique<PrefStore>(gDirectory / kFileName);
}

PrefStore& Prefs::Store() {
    std::lock_guard lock(gPrefsMutex);
    if (!gStore) {
        gStore = std::make_unique<PrefStore>(
            (gDirectory.empty() ? DefaultDirectory() : gDirectory) / kFileName);
    }
    return *gStore;
}

void Prefs::Close() {
    std::lock_guard lock(gPrefsMutex);
    CloseLocked();
}

std::filesystem::path Prefs::DefaultDirectory() {
    if (const char* dir = std::getenv("LK_DATA_DIR"); dir && *dir) return dir;
    return UserFolderPath(UserFolder::Data);
}

}  // namespace lk
