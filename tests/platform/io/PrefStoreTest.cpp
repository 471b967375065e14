// Sections: fixture and helpers; values and types; durability (kills, bad files, failed writes);
// the process-wide Prefs.
#include "platform/io/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "support/SavedEnvironment.h"
#include "support/TempFolder.h"

namespace lk {
namespace {
namespace fs = std::filesystem;

// ---- Fixture and helpers ----

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Makes the folder first because some tests remove it, and replaces whatever the file held.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Each test gets a fresh folder; the store lives in its "data" subfolder.
class PrefStoreTest : public testing::Test {
protected:
    // Finds the damaged files the store has moved out of the way, by their name prefix. The folder
    // must exist, since directory_iterator throws otherwise.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    bool Logged(LogLevel level, std::string_view part) const {
        for (const auto& [lineLevel, line] : log_) {
            if (lineLevel == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // The order of these members matters. file_ is derived from root_, and capture_ comes last, so
    // it is destroyed first and cannot write into log_ once that is gone.
    test::TempFolder root_{"lk-prefs"};
    fs::path file_ = root_ / "data" / "prefs.db";
    std::vector<std::pair<LogLevel, std::string>> log_;  // filled under the log's own lock
    Log::Capture capture_{
        [this](LogLevel level, std::string_view line) { log_.emplace_back(level, line); }};
};

// ---- Values and types ----

struct Entry {
    std::string key;
    PrefStore::Value value;
};

// Picks the setter by the type the entry holds. A type added to the variant needs a branch here
// and in ExpectStored; without one its entries would compile but be neither stored nor compared.
void Store(PrefStore& store, const Entry& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) store.SetInt(entry.key, value);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, value);
            if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, value);
        },
        entry.value);
}

// Checks the stored value with a fallback that differs from it, so an absent key shows.
void ExpectStored(const PrefStore& store, const Entry& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                // The complement differs from its value for each int: -1 gives 0, and INT_MIN
                // gives INT_MAX.
                EXPECT_EQ(store.GetInt(entry.key, ~value), value);
            }
            if constexpr (std::is_same_v<T, float>) {  // bit for bit: -0, denormals, infinities
                // Compared with ==, a -0 that came back as 0 would pass. NaN works as the fallback
                // because the store refuses to hold one.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(entry.key, NAN)),
                          std::bit_cast<std::uint32_t>(value));
            }
            if constexpr (std::is_same_v<T, std::string>) {
                EXPECT_EQ(store.GetString(entry.key, "<absent>"), value);
            }
        },
        entry.value);
}

TEST_F(PrefStoreTest, ValuesOfEveryTypeSurviveSaveAndReopen) {
    using namespace std::string_literals;
    // Covers what a text-built statement or a C string would spoil: an empty key, quotes that end
    // an SQL literal, and a NUL in key and value. The s suffix keeps the bytes after the NUL,
    // where a plain literal would end at it.
    const std::vector<Entry> entries = {
        {"Sensitivity", 7.25f},
        {"PointSave", 3},
        {"Language", "Vietnamese"s},
        {"", -1},
        {"it's'); DROP TABLE prefs; --", "\"quoted\""s},
        {"nul\0inside"s, "a\0b"s},
        {"Язык", "Русский"s},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"minus infinity", -INFINITY},
        {"minus zero", -0.f},
        {"empty", ""s},
        {"long", std::string(100000, 'x')},
    };
    {
        // The block closes this store before the next one opens, so the values checked below are
        // read from disk.
        PrefStore store(file_);
        for (const Entry& entry : entries) Store(store, entry);
        store.Save();
        EXPECT_TRUE(store.WaitForWrites());
    }
    PrefStore reopened(file_);
    for (const Entry& entry : entries) {
        SCOPED_TRACE("key '" + entry.key + "'");
        EXPECT_TRUE(reopened.HasKey(entry.key));
        ExpectStored(reopened, entry);
    }
    EXPECT_FALSE(reopened.HasKey("PointLoadChapter"));
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefStoreTest, GetOfAKeyStoredWithAnotherTypeReturnsTheFallback) {
    PrefStore store(file_);
    store.SetInt("int", 5);
    // A whole number on purpose: a column with numeric affinity would turn 5.0 into the integer 5,
    // and the reopened store would take it for an int.
    store.SetFloat("float", 5.f);
    store.SetString("string", "5");
    store.SetInt("retyped", 1);
    // The last Set decides the type as well as the value; the earlier int must not remain beside
    // the text.
    store.SetString("retyped", "text now");
    store.Save();
    ASSERT_TRUE(store.WaitForWrites());

    PrefStore reopened(file_);
    // Runs the same checks on the store that was written to and on one read from the file, since a
    // type could be lost on the way through the database.
    for (const PrefStore* view : {&store, &reopened}) {
        SCOPED_TRACE(view == &store ? "in memory" : "reopened");
        EXPECT_EQ(view->GetFloat("int", -1.f), -1.f);
        EXPECT_EQ(view->GetString("int", "none"), "none");
        EXPECT_EQ(view->GetInt("float", -1), -1);
        EXPECT_EQ(view->GetString("float", "none"), "none");
        EXPECT_EQ(view->GetInt("string", -1), -1);
        EXPECT_EQ(view->GetFloat("string", -1.f), -1.f);
        EXPECT_EQ(view->GetInt("retyped", -1), -1);
        EXPECT_EQ(view->GetString("retyped"), "text now");
        EXPECT_TRUE(view->HasKey("string"));
    }
}

TEST_F(PrefStoreTest, SetFloatRefusesNotANumberAndKeepsTheValue) {
    PrefStore store(file_);
    store.SetFloat("Sensitivity", 7.f);
    // SQLite stores a NaN as NULL, and a NULL row is skipped on reading, so accepting it would
    // lose the setting at the next start. The refusal leaves the earlier 7 in place and the
    // warning names the key.
    store.SetFloat("Sensitivity", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.GetFloat("Sensitivity"), 7.f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Sensitivity"));
}

TEST_F(PrefStoreTest, DeletesReachTheFile) {
    PrefStore store(file_);
    store.SetInt("Music", 0);
    store.SetInt("Sound", 0);
    store.Save();
    store.DeleteKey("Music");
    // The second Save may follow while the first is still being written. Once the wait is over the
    // file must hold the later state.
    store.Save();
    ASSERT_TRUE(store.WaitForWrites());
    {
        PrefStore reopened(file_);
        EXPECT_FALSE(reopened.HasKey("Music"));
        EXPECT_TRUE(reopened.HasKey("Sound"));
    }
    store.DeleteAll();
    // The deletion counts in memory at once; the file follows with the next Save.
    EXPECT_FALSE(store.HasKey("Sound"));
    store.Save();
    ASSERT_TRUE(store.WaitForWrites());
    EXPECT_FALSE(PrefStore(file_).HasKey("Sound"));
}

TEST_F(PrefStoreTest, RowsOfNoStoreTypeAreSkippedAndTheRestRead) {
    fs::create_directories(file_.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // The columns have no type, so SQLite keeps each value as it was given. -1e300 is a real too
    // large for a float and becomes minus infinity, while 4294967296 is 2^32 and does not fit an
    // int: cut down it would read as 0, so the row is skipped.
    const int rc = sqlite3_exec(db,
                                "CREATE TABLE prefs(key, value);"
                                "INSERT INTO prefs VALUES ('int', 5), ('text', 'ok'), "
                                "('huge', -1e300), ('blob', x'00'), ('null', NULL), "
                                "('wide', 4294967296);",
                                nullptr, nullptr, nullptr);
    // Closed before the result is checked, so a failed assertion leaves no open handle on the
    // file.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);

    PrefStore store(file_);
    EXPECT_EQ(store.GetInt("int"), 5);
    EXPECT_EQ(store.GetString("text"), "ok");
    EXPECT_EQ(store.GetFloat("huge"), -INFINITY);
    for (const char* skipped : {"blob", "null", "wide"}) EXPECT_FALSE(store.HasKey(skipped));
    // blob, null and wide make the three. Single odd rows are no damage to the file, so it is not
    // set aside.
    EXPECT_TRUE(Logged(LogLevel::Warning, "skipped 3"));
    EXPECT_TRUE(AsideFiles().empty());
}

// ---- Durability ----

// The kill test's keys: every third one of each type, all holding the generation that wrote them.
constexpr int kGenerationKeys = 120;

std::string GenerationKey(int index) {
    return "key" + std::to_string(index);
}

void SetGeneration(PrefStore& store, int index, int generation) {
    const std::string key = GenerationKey(index);
    if (index % 3 == 0) store.SetInt(key, generation);
    // A float holds whole numbers exactly up to 2^24, so the generation comes back unchanged as
    // long as it stays within that.
    if (index % 3 == 1) store.SetFloat(key, float(generation));
    if (index % 3 == 2) store.SetString(key, std::to_string(generation));
}

// The generation of a key, -1 when absent.
int GenerationOf(const PrefStore& store, int index) {
    const std::string key = GenerationKey(index);
    if (index % 3 == 0) return store.GetInt(key, -1);
    if (index % 3 == 1) return int(store.GetFloat(key, -1.f));
    // The fallback is text, so it goes through stoi and an absent string key gives -1 like the
    // other two types.
    return std::stoi(store.GetString(key, "-1"));
}

[[noreturn]] void WriteGenerationsUntilKilled(const fs::path& file) {
    alarm(30);  // never outlives a parent that stopped killing
    PrefStore store(file);
    // Goes on from the generation found in the file, which lets the parent demand that numbers
    // never fall from one child to the next. With an empty file it starts at -1 + 1 = 0.
    for (int generation = GenerationOf(store, 0) + 1;; ++generation) {
        for (int index = 0; index < kGenerationKeys; ++index) {
            SetGeneration(store, index, generation);
        }
        store.Save();
        // Waits in each round, so a generation is on disk before the next one is built and the
        // kills meet one write at a time.
        store.WaitForWrites();
    }
}

TEST_F(PrefStoreTest, ProcessKilledAtRandomMomentsLeavesAWholeSnapshot) {
    // At least kKills kills, more while none has yet landed inside a write or after a commit: on
    // a loaded machine a child may be killed before it has written anything.
    constexpr int kKills = 30;
    constexpr int kMaxKills = 400;
    // A fixed seed gives the same lifetimes in each run; where a kill lands still depends on the
    // machine.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lifetimeMs(1, 40);
    // SQLite keeps its rollback journal beside the database under this name while a write is under
    // way. One left behind after a kill shows that the write was cut off.
    const fs::path journal = file_.string() + "-journal";
    int lastGeneration = -1;
    int killsMidWrite = 0;
    for (int kill = 0; kill < kMaxKills; ++kill) {
        if (kill >= kKills && lastGeneration > 0 && killsMidWrite > 0) break;
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never returns from this call, so the checks below run in the parent alone.
        if (child == 0) WriteGenerationsUntilKilled(file_);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child's own alarm would end it by a signal too, so the signal has to be SIGKILL and
        // not just any.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child died by itself";
        // Has to come before the store is opened: opening the database rolls the unfinished write
        // back and removes the journal.
        if (fs::exists(journal)) ++killsMidWrite;

        const PrefStore store(file_);
        // The first key sets the generation that the other 119 must share. Any mix of two
        // generations would mean that half a snapshot was kept.
        const int generation = GenerationOf(store, 0);
        for (int index = 1; index < kGenerationKeys; ++index) {
            ASSERT_EQ(GenerationOf(store, index), generation) << GenerationKey(index);
        }
        // Equal is allowed, since a child killed early may have written nothing.
        EXPECT_GE(generation, lastGeneration) << "a committed snapshot was lost";
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0) << "no child got a snapshot written";
    EXPECT_GT(killsMidWrite, 0) << "no kill landed inside a write";
    EXPECT_TRUE(AsideFiles().empty());
}

// One way to spoil a store: make receives the bytes of a healthy file and returns those to put in
// its place.
struct BadFile {
    const char* name;
    std::function<std::string(const std::string& goodFile)> make;
    bool setAside;  // false: a valid, empty database, read as an empty store and kept
};

TEST_F(PrefStoreTest, BadFileIsSetAsideAndPlayGoesOnWithDefaults) {
    const BadFile badFiles[] = {
        {"junk", [](const std::string&) { return std::string(5000, '\x7f') + "not a store"; },
         true},
        {"truncated in the middle",
         [](const std::string& good) { return good.substr(0, good.size() / 2 + 100); }, true},
        {"truncated inside the header", [](const std::string& good) { return good.substr(0, 60); },
         true},
        {"page overwritten",
         [](const std::string& good) {
             // With pages of 4096 bytes, offset 4096 is where the second page starts. 64 bytes are
             // replaced by 64, so the size stays right and only the content is wrong.
             std::string damaged = good;
             damaged.replace(4096, 64, 64, '\xee');  // the header of the table's first page
             return damaged;
         },
         true},
        {"schema format from a later version",
         [](const std::string& good) {
             // The number takes bytes 44 to 47 of the SQLite header. SQLite knows the formats 1 to
             // 4, so it refuses a 9.
             std::string damaged = good;
             damaged[47] = 9;  // the low byte of the big-endian schema format number
             return damaged;
         },
         true},
        {"empty (killed before the first commit)", [](const std::string&) { return ""; }, false},
    };
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.name);
        // Removes the set-aside file of the case before as well, otherwise the count of one below
        // would not hold.
        fs::remove_all(file_.parent_path());
        log_.clear();
        {
            PrefStore store(file_);  // several pages of values
            // 100 values of 200 bytes come to some 20000 bytes, so the file reaches well past
            // offset 4096. Half of a size in whole pages plus 100 never falls on a page boundary,
            // so that cut goes through the middle of a page.
            for (int i = 0; i < 100; ++i) store.SetString(std::to_string(i), std::string(200, 'v'));
            store.Save();
            ASSERT_TRUE(store.WaitForWrites());
        }
        const std::string bytes = bad.make(ReadBytes(file_));
        WriteBytes(file_, bytes);

        PrefStore store(file_);
        EXPECT_FALSE(store.HasKey("0"));
        EXPECT_EQ(store.GetInt("PointSave", 4), 4);
        const std::vector<fs::path> aside = AsideFiles();
        if (bad.setAside) {
            ASSERT_EQ(aside.size(), 1u);
            // Set aside means moved and not rewritten: the bytes are the damaged ones, so they
            // could still be rescued, and no file is left under the old name until the next Save.
            EXPECT_EQ(ReadBytes(aside[0]), bytes);
            EXPECT_FALSE(fs::exists(file_));
            EXPECT_TRUE(Logged(LogLevel::Warning, aside[0].string()));
        } else {
            EXPECT_TRUE(aside.empty());
        }

        // The same store that met the bad file must be able to save. Comparing the count at the
        // end shows that this save and the reopening set nothing more aside.
        store.SetInt("PointSave", 5);
        store.Save();
        ASSERT_TRUE(store.WaitForWrites());
        EXPECT_EQ(PrefStore(file_).GetInt("PointSave"), 5);
        EXPECT_EQ(AsideFiles().size(), aside.size());
    }
}

TEST_F(PrefStoreTest, FileThatReadsButRefusesWritesIsSetAsideAndTheSnapshotWrittenAfresh) {
    struct Damage {
        const char* name;
        std::function<void(std::string& file)> apply;
    };
    // Position 9 within the searched text is the f of prefs, which becomes a capital. Byte 18 of
    // the SQLite header is the write version; SQLite knows 1 and 2, and with a higher one it reads
    // the file but treats it as read-only.
    const Damage damages[] = {
        // The stored CREATE statement no longer names the table of its schema entry: reading
        // works, the next schema change meets a malformed schema.
        {"table renamed in its CREATE statement",
         [](std::string& file) { file[file.find("TABLE prefs(") + 9] = 'F'; }},
        {"write format from a later version", [](std::string& file) { file[18] = 3; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(file_.parent_path());
        {
            PrefStore store(file_);
            store.SetInt("PointSave", 1);
            store.Save();
            ASSERT_TRUE(store.WaitForWrites());
        }
        std::string bytes = ReadBytes(file_);
        damage.apply(bytes);
        WriteBytes(file_, bytes);

        PrefStore store(file_);
        EXPECT_EQ(store.GetInt("PointSave"), 1);
        // Nothing is wrong as far as reading goes, so opening leaves the file alone. The damage
        // only shows when a save tries to write.
        EXPECT_TRUE(AsideFiles().empty());
        store.SetInt("CheckSave", 1);
        store.Save();
        // The wait reports success although the first attempt cannot work: the store moves the
        // file away and writes to a new one before it answers.
        EXPECT_TRUE(store.WaitForWrites());
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes);
        PrefStore reopened(file_);
        // PointSave was not set again after reopening, so finding it shows that the new file got
        // the whole snapshot and not just the change.
        EXPECT_EQ(reopened.GetInt("PointSave"), 1);
        EXPECT_EQ(reopened.GetInt("CheckSave"), 1);
    }
}

TEST_F(PrefStoreTest, FailedWriteIsLoggedKeepsTheOldFileAndIsRetriedByTheNextSave) {
    const fs::path dataDir = file_.parent_path();
    const fs::path movedDir = root_ / "moved";
    // Declared outside the table because one function of a fault fills it and the other puts it
    // back.
    rlimit normalLimit{};
    struct Fault {
        const char* name;
        std::function<void()> apply;
        std::function<void()> remove;
    };
    const Fault faults[] = {
        // Past the file-size limit writes fail with EFBIG, as they would on a full disk.
        {"disk full",
         [&] {
             // By default SIGXFSZ ends the process. Ignored, it lets the write return with an
             // error that the store can report.
             signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &normalLimit);
             rlimit full = normalLimit;
             // The present size becomes the limit, so the file can be rewritten but not grow. Only
             // the soft limit is lowered, because raising a lowered hard limit again takes
             // privileges.
             full.rlim_cur = fs::file_size(file_);
             setrlimit(RLIMIT_FSIZE, &full);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &normalLimit);
             signal(SIGXFSZ, SIG_DFL);
         }},
        {"folder replaced by a file",
         [&] {
             // With an ordinary file where the folder was, nothing below that path can be opened
             // or created. The real folder keeps its content under the other name.
             fs::rename(dataDir, movedDir);
             WriteBytes(dataDir, "not a folder");
         },
         [&] {
             fs::remove(dataDir);
             fs::rename(movedDir, dataDir);
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(dataDir);
        log_.clear();
        PrefStore store(file_);
        store.SetInt("PointSave", 1);
        store.Save();
        ASSERT_TRUE(store.WaitForWrites());

        fault.apply();
        store.SetInt("PointSave", 2);
        store.SetString("Notes", std::string(200000, 'n'));  // needs pages the file lacks
        store.Save();
        const bool written = store.WaitForWrites();
        // Lifted before the checks, which open the store's file again. The size limit also holds
        // for the whole process, so other output could fail under it.
        fault.remove();

        EXPECT_FALSE(written);
        EXPECT_TRUE(Logged(LogLevel::Error, file_.string()));
        // Memory keeps the new value while the file still has the old one. The player goes on with
        // 2, and a later save can bring the file up to date.
        EXPECT_EQ(store.GetInt("PointSave"), 2);
        {
            PrefStore old(file_);
            // Both keys are checked because the write must fail as a whole: a new PointSave
            // without Notes would be half a snapshot.
            EXPECT_EQ(old.GetInt("PointSave"), 1);
            EXPECT_FALSE(old.HasKey("Notes"));
        }
        store.Save();  // nothing changed since the failure: the same snapshot goes again
        EXPECT_TRUE(store.WaitForWrites());
        PrefStore retried(file_);
        EXPECT_EQ(retried.GetInt("PointSave"), 2);
        EXPECT_TRUE(retried.HasKey("Notes"));
    }
}

// A folder the player may not write in (its permissions, a read-only medium) is no damage: the
// healthy file is kept, not called unusable or set aside, and the failed write says why. Root
// writes through permissions, so the child drops to an ordinary user first.
TEST_F(PrefStoreTest, ReadOnlyFolderKeepsTheFileAndSaysWhatIsWrong) {
    const fs::path dataDir = file_.parent_path();
    {
        PrefStore store(file_);
        store.SetInt("PointSave", 1);
        store.Save();
        ASSERT_TRUE(store.WaitForWrites());
    }
    const std::string before = ReadBytes(file_);
    // Runs in the child process of EXPECT_EXIT, so the change of user does not touch the other
    // tests. It leaves by _exit, which runs no destructors, and the temporary folder stays for the
    // parent to remove.
    auto saveInReadOnlyFolder = [&] {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The new user does not own the root folder and needs the execute bit to pass through
            // it to the data folder.
            fs::permissions(root_.path(), fs::perms::others_exec, fs::perm_options::add);
            // The order counts: ownership is handed over while still root, and the group is
            // changed before the user, because after setuid the process may no longer change its
            // group.
            if (chown(dataDir.c_str(), kNobody, kNobody) != 0 ||
                chown(file_.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 ||
                setuid(kNobody) != 0) {
                // A code of its own tells a failed preparation from a failed check, which exits
                // with 1.
                _exit(3);
            }
        }
        // Read and execute let the file be found and opened, but without write permission SQLite
        // cannot create the journal that a write needs.
        fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
        PrefStore store(file_);
        store.SetInt("PointSave", 2);
        store.Save();
        const bool written = store.WaitForWrites();
        const bool kept = AsideFiles().empty() && ReadBytes(file_) == before;
        // Gives the permissions back so that the parent can delete the folder. The file was
        // compared before this, while the folder was still closed to writes.
        fs::permissions(dataDir, fs::perms::owner_all);
        _exit(!written && kept && !Logged(LogLevel::Warning, "unusable") &&
                      !Logged(LogLevel::Error, "unusable")
                  ? 0
                  : 1);
    };
    // Code 0 stands for a refused write, an unchanged file and no talk of an unusable one. The
    // last argument is matched against the child's error output, where the reason has to appear.
    EXPECT_EXIT(saveInReadOnlyFolder(), testing::ExitedWithCode(0), "its folder is read-only");
}

// ---- The process-wide Prefs ----

TEST_F(PrefStoreTest, PrefsKeepsTheStoreInTheOpenedFolderAndWritesItOnClose) {
    const fs::path folder = root_ / "game data";
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::Store().file(), folder / "prefs.db");
    Prefs::SetInt("PointSave", 4);
    Prefs::SetString("Language", "Russian");
    // There was no Save before this, so it is Close that writes the two values and waits until
    // they are on disk.
    Prefs::Close();
    // Reads through a store of its own, since asking Prefs would not prove that the file was
    // written.
    EXPECT_EQ(PrefStore(folder / "prefs.db").GetInt("PointSave"), 4);
    EXPECT_EQ(Prefs::GetString("Language"), "Russian");  // reopens the folder of the last Open
    // The read above opened the store again, so it is closed once more before the fixture deletes
    // the folder.
    Prefs::Close();
}

TEST(Prefs, DefaultDirectoryFollowsTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // LK_DATA_DIR comes first and is used as it stands, while the XDG folder gets lampkeeper
    // added. An empty value counts as none, and a relative XDG path is passed over, so both cases
    // end at the folder below HOME.
    const Case cases[] = {
        {"/srv/lk", "/xdg", "/home/p", "/srv/lk"},
        {nullptr, "/xdg", "/home/p", "/xdg/lampkeeper"},
        {"", "", "/home/p", "/home/p/.local/share/lampkeeper"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/lampkeeper"},
    };
    // Must come before the first Set, so that the values it puts back at the end are the real
    // ones.
    test::SavedEnvironment saved({"LK_DATA_DIR", "XDG_DATA_HOME", "HOME"});
    for (const Case& c : cases) {
        test::SavedEnvironment::Set("LK_DATA_DIR", c.dataDir);
        test::SavedEnvironment::Set("XDG_DATA_HOME", c.xdgDataHome);
        test::SavedEnvironment::Set("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultDirectory(), fs::path(c.expected)) << c.expected;
    }
}

}  // namespace
}  // namespace lk
