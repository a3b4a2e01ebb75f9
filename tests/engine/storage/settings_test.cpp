// Stored settings: values survive a new engine; only a file that is not a database or fails its
// integrity check is moved aside; a locked, full, read-only or foreign file is left as it is and the run
// goes on with what could be read; a write the file refuses is kept, retried and never lost silently,
// and its failure is logged once until it clears.
#include "engine/storage/settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/app/log.h"
#include "tests/engine/storage/fault_vfs.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using testing::FaultVfs;
using testing::Harness;

// Runs Settings against real files in a temporary folder and judges it by three things: what it
// reads back, what it logs, and what is left on disk. A typical test makes a file, puts it in some
// trouble (damage, a fault from FaultVfs, or a lock held by OtherProgram), opens Settings on the
// folder, and then compares names, bytes and values with those taken before. Settings objects
// often live in an inner block, because closing them is part of what is tested: the last retry and
// the last log lines come then. The log is therefore declared outside that block, and the folder
// before everything that uses it.
struct TempDir {
    fs::path path;
    TempDir() {
        // The seed, suite and test name keep tests in separate folders. The test name is hashed
        // because that of a parameterised test contains a slash; a suite name with its "Table/"
        // prefix does make a nested folder, which create_directories allows.
        path = fs::temp_directory_path() /
               ("tidekeep-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                std::to_string(std::hash<std::string>{}(
                    ::testing::UnitTest::GetInstance()->current_test_info()->name())));
        // An earlier run that was cut short may have left files here, and a test must start
        // without them.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Locals are destroyed in reverse order, so a TempDir declared first is removed after the
    // engines and connections that still have files open in it.
    ~TempDir() { fs::remove_all(path); }
    std::string db() const { return (path / "settings.db").string(); }
};

// A log that keeps its lines for the test.
struct CapturedLog {
    // Shared with the log, and declared before it so that it exists when the constructor body
    // hands it over.
    std::shared_ptr<LogCapture> lines = std::make_shared<LogCapture>();
    Log log{"test", false};
    CapturedLog() { log.AddCapture(lines); }
    size_t Count(LogLevel level) const {
        size_t n = 0;
        for (const LogLine& l : lines->Lines()) n += l.level == level;
        return n;
    }
    // One string for text searches and for failure messages; the line ends keep a search from
    // matching across two log lines.
    std::string All() const {
        std::string s;
        for (const LogLine& l : lines->Lines()) s += l.text + "\n";
        return s;
    }
};

// Another program's connection to the same file, run by hand.
struct OtherProgram {
    sqlite3* db = nullptr;
    explicit OtherProgram(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Lets the checks wait up to 5 s for a short lock held by the settings under test, instead
        // of failing at once.
        sqlite3_busy_timeout(db, 5000);
    }
    // Closing with a transaction still open rolls it back, so a test that wants its UPDATE kept
    // has to run COMMIT first.
    ~OtherProgram() { sqlite3_close(db); }
    // Runs the statements in order and stops at the first that fails, whose result code it
    // returns; SQLITE_OK therefore means that all of them ran, the lock included.
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    // Empty when the key is absent, but also when the query cannot be prepared or stepped, for
    // example because the table is missing. Finalizing the null statement of a failed prepare does
    // nothing.
    std::optional<int64_t> Value(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        std::optional<int64_t> out;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
        return out;
    }
};

std::string Bytes(const fs::path& p) {
    // A file that cannot be opened gives an empty string, not an error. Binary mode keeps the
    // bytes as they are on disk.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted, but for SQLite's own journal files (which it makes and removes itself).
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    }
    // Directory order is unspecified, and the tests compare two of these lists directly.
    std::sort(names.begin(), names.end());
    return names;
}

// A settings file made by the game with a few values, closed cleanly.
void MakeSettingsFile(const TempDir& dir) {
    // Settings is declared after the log, so it closes first and can still write to it. The three
    // values are what "3 values read" counts in the SettingsKept test.
    CapturedLog log;
    Settings s(dir.path.string(), log.log);
    ASSERT_TRUE(s.WriteInt("MusicVolume", 35));
    ASSERT_TRUE(s.WriteInt("EffectsVolume", 60));
    ASSERT_TRUE(s.WriteInt("OldUser", 1));
}

TEST(Settings, ValuesSurviveANewEngine) {
    TempDir dir;
    {
        // The block ends this engine before the second one opens the file, so the values checked
        // below come from disk. JiaoCheng is written twice to show that the later value, -7,
        // replaces the first.
        Harness h(1, 1.0f / 60, dir.path.string());
        EXPECT_FALSE(h.engine().settings().Contains("OldUser"));
        EXPECT_TRUE(h.engine().settings().WriteInt("OldUser", 1));
        EXPECT_TRUE(h.engine().settings().WriteInt("JiaoCheng", 1));
        EXPECT_TRUE(h.engine().settings().WriteInt("JiaoCheng", -7));
    }
    Harness h(1, 1.0f / 60, dir.path.string());
    EXPECT_TRUE(h.engine().settings().Contains("OldUser"));
    EXPECT_EQ(h.engine().settings().ReadInt("OldUser"), 1);
    EXPECT_EQ(h.engine().settings().ReadInt("JiaoCheng"), -7);
    // The fallback of 42 is returned for a key that was never stored.
    EXPECT_EQ(h.engine().settings().ReadInt("Missing", 42), 42);
    EXPECT_FALSE(h.engine().settings().InMemory());
}

TEST(Settings, KeysAreDataNotSql) {
    TempDir dir;
    Harness h(1, 1.0f / 60, dir.path.string());
    // Pasted into an SQL string, the quote would end the literal and the rest would drop the
    // table. The later write of "after" shows that the table is still there.
    const std::string odd = "x'); DROP TABLE settings; --";
    EXPECT_TRUE(h.engine().settings().WriteInt(odd, 5));
    EXPECT_EQ(h.engine().settings().ReadInt(odd), 5);
    EXPECT_TRUE(h.engine().settings().WriteInt("after", 1));
    EXPECT_TRUE(h.engine().settings().Erase(odd));
    EXPECT_FALSE(h.engine().settings().Contains(odd));
}

// --- damaged files: moved aside, never removed ---------------------------------------------------------

struct DamageCase {
    const char* name;
    void (*make)(const TempDir&);
    const char* reason;  // the log line says why
};

void NotADatabase(const TempDir& dir) {
    std::ofstream out(dir.db(), std::ios::binary);
    // A SQLite database begins with a fixed header string, and this text stands in its place. The
    // loop below adds 4096 bytes, each the low byte of i * 37.
    out << "this is not a database, just bytes that a crash or a bad copy left behind";
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(i * 37));
}

// A real settings file whose table pages were overwritten: the header is fine, the integrity check is not.
void CorruptPages(const TempDir& dir) {
    {
        // The block closes the settings before the file is overwritten. 400 keys make the table
        // spread over several pages.
        CapturedLog log;
        Settings s(dir.path.string(), log.log);
        for (int i = 0; i < 400; ++i) ASSERT_TRUE(s.WriteInt("key-" + std::to_string(i), i));
    }
    std::fstream f(dir.db(), std::ios::binary | std::ios::in | std::ios::out);
    const size_t size = fs::file_size(dir.db());
    // The damage needs pages beyond the first; with fewer than 12288 bytes there would be too
    // little to overwrite.
    ASSERT_GT(size, 3 * 4096u);
    // Leaves the first 4096 bytes, with the header, and 100 more untouched. The loop writes size -
    // 4296 bytes, so it stops 100 before the end and the size stays the same: for 16384 bytes it
    // covers 4196 to 16283.
    f.seekp(4096 + 100);
    for (size_t i = 0; i < size - 4096 - 200; ++i) f.put(static_cast<char>((i * 131) ^ 0x5a));
}

class SettingsDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SettingsDamaged, IsMovedAsideWholeAndAFreshOneIsUsed) {
    TempDir dir;
    GetParam().make(dir);
    // Taken before the engine starts, since afterwards the file under this name is the fresh one.
    const std::string before = Bytes(dir.db());
    Harness h(1, 1.0f / 60, dir.path.string());
    EXPECT_TRUE(h.log().Contains(LogLevel::Warn, "damaged")) << GetParam().name;
    EXPECT_TRUE(h.log().Contains(LogLevel::Warn, GetParam().reason)) << GetParam().name;
    // "not an error" is SQLite's text for SQLITE_OK. In a log line it would mean that the reason
    // was read from a call that had succeeded.
    EXPECT_FALSE(h.log().Contains("not an error"));
    ASSERT_TRUE(fs::exists(dir.path / "settings.db.damaged"));
    EXPECT_EQ(Bytes(dir.path / "settings.db.damaged"), before);
    EXPECT_FALSE(h.engine().settings().InMemory());
    EXPECT_FALSE(h.engine().settings().Contains("OldUser"));
    EXPECT_TRUE(h.engine().settings().WriteInt("OldUser", 1));
    // The first engine is still running, so this also shows that a second one can open the fresh
    // file beside it and read what was written.
    Harness again(1, 1.0f / 60, dir.path.string());
    EXPECT_EQ(again.engine().settings().ReadInt("OldUser"), 1);
    EXPECT_FALSE(again.log().Contains("damaged"));
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsDamaged,
                         ::testing::Values(DamageCase{"NotADatabase", &NotADatabase, "not a database"},
                                           DamageCase{"CorruptPages", &CorruptPages,
                                                      "integrity check failed"}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- healthy or foreign files that cannot be used: left exactly as they are -----------------------------

struct KeptCase {
    const char* name;
    FaultVfs::Fault fault;
    const char* reason;  // the log line says why
};

// GoogleTest uses this to print the parameter; without it, it would dump the raw bytes of the
// struct.
void PrintTo(const KeptCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsKept : public ::testing::TestWithParam<KeptCase> {};

TEST_P(SettingsKept, FileIsLeftAsItIsAndTheRunGoesOnWithWhatItCouldRead) {
    TempDir dir;
    MakeSettingsFile(dir);
    const std::vector<std::string> namesBefore = Names(dir.path);
    const std::string bytesBefore = Bytes(dir.db());
    // Outlives the block below, so the lines logged while the settings close can be searched too.
    CapturedLog log;
    {
        // Declared before the settings and so destroyed after them: the fault is still on while
        // they close, when a last write could otherwise reach the file.
        FaultVfs::Scope fault(GetParam().fault);
        SettingsOptions options;
        options.vfs = FaultVfs::Name();
        options.busyWaitMs = 50;
        Settings s(dir.path.string(), log.log, options);
        EXPECT_TRUE(s.InMemory());
        // The fallback of 80 differs from the stored 35, so a value that was not read from the
        // file would show.
        EXPECT_EQ(s.ReadInt("MusicVolume", 80), 35);
        EXPECT_EQ(s.ReadInt("OldUser", 0), 1);
        // The run goes on: its own writes are kept (in memory).
        EXPECT_TRUE(s.WriteInt("MusicVolume", 90));
        EXPECT_EQ(s.ReadInt("MusicVolume", 80), 90);
    }
    // Compared after the settings have closed, so a copy, a renamed file or a late write would be
    // noticed.
    EXPECT_EQ(Names(dir.path), namesBefore) << log.All();
    EXPECT_EQ(Bytes(dir.db()), bytesBefore);
    EXPECT_NE(log.All().find(GetParam().reason), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("3 values read"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("left as it is"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("damaged"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("not an error"), std::string::npos) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsKept,
                         ::testing::Values(KeptCase{"FullDisk", FaultVfs::Fault::DiskFull,
                                                    "the disk is full"},
                                           KeptCase{"ReadOnly", FaultVfs::Fault::ReadOnly, "read-only"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Settings, AFileLockedByAnotherProgramIsLeftAsItIs) {
    TempDir dir;
    MakeSettingsFile(dir);
    OtherProgram other(dir.db());
    // Another program that keeps the file to itself (SQLite's exclusive locking mode) for longer than
    // the wait.
    ASSERT_EQ(
        other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = 36 WHERE "
                   "key = 'MusicVolume'"),
        SQLITE_OK);
    const std::vector<std::string> namesBefore = Names(dir.path);
    CapturedLog log;
    {
        SettingsOptions options;
        options.busyWaitMs = 50;
        Settings s(dir.path.string(), log.log, options);
        EXPECT_TRUE(s.InMemory());
        EXPECT_EQ(s.ReadInt("MusicVolume", 80), 80);  // the defaults: nothing could be read
    }
    EXPECT_EQ(Names(dir.path), namesBefore) << log.All();
    EXPECT_NE(log.All().find("locked by another program"), std::string::npos) << log.All();
    // The 50 ms of busyWaitMs, written in seconds.
    EXPECT_NE(log.All().find("for more than 0.05 s"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("default values"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("damaged"), std::string::npos) << log.All();
    // Would fail if the settings had disturbed the lock or the file while the transaction was
    // open.
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(other.Value("MusicVolume"), 36);  // the other program's write went through
}

struct ForeignCase {
    const char* name;
    void (*make)(const TempDir&);
    const char* reason;
};

void MakeFolder(const TempDir& dir) {
    fs::create_directories(dir.path / "settings.db" / "inside");
}
void MakeFifo(const TempDir& dir) {
    // Opening a pipe for reading blocks until somebody opens it for writing, so a test that opened
    // this one would hang instead of failing. The file type has to be looked at first.
    ASSERT_EQ(mkfifo(dir.db().c_str(), 0600), 0);
}
void MakeOtherTable(const TempDir& dir) {
    OtherProgram other(dir.db());
    // A healthy database with a table of the expected name but without the columns key and value,
    // so the table's name is not enough to recognise the game's own file.
    ASSERT_EQ(
        other.Exec("CREATE TABLE settings (name TEXT, colour TEXT); INSERT INTO settings VALUES ('a', 'b')"),
        SQLITE_OK);
}

class SettingsForeign : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(SettingsForeign, IsNeverOpenedMovedOrRemoved) {
    TempDir dir;
    GetParam().make(dir);
    const std::vector<std::string> namesBefore = Names(dir.path);
    const bool regular = fs::is_regular_file(dir.db());  // a pipe is never read, here either
    // For a folder or a pipe there are no bytes to compare; the list of names has to do.
    const std::string bytesBefore = regular ? Bytes(dir.db()) : "";
    CapturedLog log;
    {
        Settings s(dir.path.string(), log.log);
        EXPECT_TRUE(s.InMemory());
        EXPECT_TRUE(s.WriteInt("k", 3));
        EXPECT_EQ(s.ReadInt("k"), 3);
    }
    EXPECT_EQ(Names(dir.path), namesBefore) << log.All();
    if (regular) {
        EXPECT_EQ(Bytes(dir.db()), bytesBefore);
    }
    EXPECT_NE(log.All().find(GetParam().reason), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("left as it is"), std::string::npos) << log.All();
    // The single WriteInt above is the change that is counted, and the line is complete once the
    // settings have closed.
    EXPECT_NE(log.All().find("1 changes of this run were kept in memory only"), std::string::npos)
        << log.All();
    EXPECT_EQ(log.All().find("damaged"), std::string::npos) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsForeign,
                         ::testing::Values(ForeignCase{"Folder", &MakeFolder, "not a regular file"},
                                           ForeignCase{"Fifo", &MakeFifo, "not a regular file"},
                                           ForeignCase{"OtherTable", &MakeOtherTable, "not the game's"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Settings, AFileThatCannotBeCreatedIsNotCalledDamaged) {
    TempDir dir;
    CapturedLog log;
    // The folder is empty, so the faulty VFS answers the attempt to make the database with
    // SQLITE_CANTOPEN.
    FaultVfs::Scope fault(FaultVfs::Fault::ReadOnly);
    SettingsOptions options;
    options.vfs = FaultVfs::Name();
    Settings s(dir.path.string(), log.log, options);
    EXPECT_TRUE(s.InMemory());
    EXPECT_NE(log.All().find("cannot be created"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("damaged"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("not an error"), std::string::npos) << log.All();
}

TEST(Settings, AnUnusableDirectoryFallsBackToMemoryWithALogLine) {
    TempDir dir;
    const fs::path file = dir.path / "a-file";
    // The temporary stream closes at the end of the statement, so the file is there before the
    // engine starts. A folder below a regular file cannot be made, not even by root.
    std::ofstream(file) << "x";
    Harness h(1, 1.0f / 60, (file / "sub").string());
    EXPECT_TRUE(h.engine().settings().InMemory());
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "memory"));
    EXPECT_TRUE(h.engine().settings().WriteInt("k", 3));
    EXPECT_EQ(h.engine().settings().ReadInt("k"), 3);
}

// --- writes against a lock or a full disk ---------------------------------------------------------------

TEST(Settings, AWriteWaitsOutAnotherInstancesTransaction) {
    TempDir dir;
    MakeSettingsFile(dir);
    CapturedLog log;
    // Opened before the other program takes its lock, so it is the write that has to wait and not
    // the opening.
    Settings s(dir.path.string(), log.log);  // the game's own wait
    OtherProgram other(dir.db());
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for the first change.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'OldUser'"), SQLITE_OK);
    // The other instance takes longer than a second over its write, then commits.
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.Exec("COMMIT");
    });
    // Blocks this thread until the finisher commits. It returns true only if the default wait is
    // longer than what is left of the 1.5 s.
    EXPECT_TRUE(s.WriteInt("MusicVolume", 12)) << log.All();
    // The thread uses the other connection, which must not be read or closed before it is done.
    finisher.join();
    EXPECT_EQ(s.UnsavedCount(), 0u);
    EXPECT_EQ(other.Value("MusicVolume"), 12);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.All();
}

TEST(Settings, AWriteRefusedByALockIsKeptRetriedAndStored) {
    TempDir dir;
    MakeSettingsFile(dir);
    CapturedLog log;
    SettingsOptions options;
    options.busyWaitMs = 50;
    Settings s(dir.path.string(), log.log, options);
    // Without this, the refused writes below could not be told from those of settings that had
    // given up on the file.
    ASSERT_FALSE(s.InMemory());
    {
        OtherProgram other(dir.db());
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'OldUser'"),
                  SQLITE_OK);
        EXPECT_FALSE(s.WriteInt("MusicVolume", 10));
        // The slider goes on moving: every value is kept, the failure is logged once.
        for (int v = 11; v <= 70; ++v) EXPECT_FALSE(s.WriteInt("MusicVolume", v));
        EXPECT_FALSE(s.WriteInt("EffectsVolume", 5));
        EXPECT_EQ(s.ReadInt("MusicVolume"), 70);
        EXPECT_EQ(s.ReadInt("EffectsVolume"), 5);
        // Counts keys, not writes: the 62 refused writes (1 + 60 + 1) leave two keys, each with
        // its latest value.
        EXPECT_EQ(s.UnsavedCount(), 2u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.All();
        EXPECT_NE(log.All().find("locked by another program"), std::string::npos) << log.All();
        EXPECT_NE(log.All().find("kept in memory"), std::string::npos) << log.All();
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    // A write to a third key is enough: once it gets through, the two kept values are stored along
    // with it and the count drops to 0.
    EXPECT_TRUE(s.WriteInt("OldUser", 2));
    EXPECT_EQ(s.UnsavedCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.All();
    EXPECT_NE(log.All().find("cleared"), std::string::npos) << log.All();
    // A separate connection reads the file itself; s would give the same numbers from memory.
    OtherProgram reader(dir.db());
    EXPECT_EQ(reader.Value("MusicVolume"), 70);
    EXPECT_EQ(reader.Value("EffectsVolume"), 5);
    EXPECT_EQ(reader.Value("OldUser"), 2);
}

TEST(Settings, WritesStillUnstoredAtTheEndAreStoredThenOrListedAsLost) {
    TempDir dir;
    MakeSettingsFile(dir);
    {
        // The lock ends before the game does: the last try stores the value.
        CapturedLog log;
        SettingsOptions options;
        options.busyWaitMs = 50;
        // Held by pointer so that the test can choose when the settings close.
        auto s = std::make_unique<Settings>(dir.path.string(), log.log, options);
        {
            OtherProgram other(dir.db());
            ASSERT_EQ(other.Exec("BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'OldUser'"),
                      SQLITE_OK);
            EXPECT_FALSE(s->WriteInt("MusicVolume", 44));
            ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        }
        // The lock is gone by now and no further write follows, so it is the closing that has to
        // store 44.
        s.reset();
        EXPECT_EQ(OtherProgram(dir.db()).Value("MusicVolume"), 44) << log.All();
    }
    {
        // The lock outlasts the game: what is lost is said.
        CapturedLog log;
        SettingsOptions options;
        options.busyWaitMs = 50;
        OtherProgram other(dir.db());
        auto s = std::make_unique<Settings>(dir.path.string(), log.log, options);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'OldUser'"),
                  SQLITE_OK);
        EXPECT_FALSE(s->WriteInt("MusicVolume", 45));
        // The other transaction is still open, so the last try fails as well and the value can
        // only be named in the log.
        s.reset();
        EXPECT_NE(log.All().find("are lost: MusicVolume=45"), std::string::npos) << log.All();
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        // Still the value stored in the first half; the 45 never reached the file.
        EXPECT_EQ(other.Value("MusicVolume"), 44);
    }
}

TEST(Settings, AFullDiskDuringTheRunIsLoggedOnceAndAgainWhenItClears) {
    TempDir dir;
    MakeSettingsFile(dir);
    CapturedLog log;
    SettingsOptions options;
    options.vfs = FaultVfs::Name();
    Settings s(dir.path.string(), log.log, options);
    // The disk has to fill up after a normal start, since settings opened on a full one would be
    // in memory from the beginning.
    ASSERT_FALSE(s.InMemory()) << log.All();
    {
        FaultVfs::Scope fault(FaultVfs::Fault::DiskFull);
        // A slider dragged for a few seconds: one write per frame (never the stored 35, which would
        // change no page and so need no room).
        for (int frame = 0; frame < 300; ++frame) s.WriteInt("MusicVolume", frame % 30);
        // The last frame wrote 299 % 30 = 29, and it reads back although the file refused it.
        EXPECT_EQ(s.ReadInt("MusicVolume"), 299 % 30);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.All();
    EXPECT_NE(log.All().find("the disk is full"), std::string::npos) << log.All();
    // The fault ended with the block. This write to another key goes through and takes the kept
    // MusicVolume with it, as the separate reader below confirms.
    EXPECT_TRUE(s.WriteInt("EffectsVolume", 61));
    EXPECT_NE(log.All().find("cleared"), std::string::npos) << log.All();
    OtherProgram reader(dir.db());
    EXPECT_EQ(reader.Value("MusicVolume"), 299 % 30);
    EXPECT_EQ(reader.Value("EffectsVolume"), 61);
}

}  // namespace
}  // namespace reef
