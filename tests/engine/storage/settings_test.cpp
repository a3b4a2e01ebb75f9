// Stored settings: values survive a new engine; a damaged file is moved aside and replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/settings.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using testing::Harness;

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("tidekeep-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(Settings, ValuesSurviveANewEngine) {
    TempDir dir;
    {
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
    EXPECT_EQ(h.engine().settings().ReadInt("Missing", 42), 42);
    EXPECT_FALSE(h.engine().settings().InMemory());
}

TEST(Settings, KeysAreDataNotSql) {
    TempDir dir;
    Harness h(1, 1.0f / 60, dir.path.string());
    const std::string odd = "x'); DROP TABLE settings; --";
    EXPECT_TRUE(h.engine().settings().WriteInt(odd, 5));
    EXPECT_EQ(h.engine().settings().ReadInt(odd), 5);
    EXPECT_TRUE(h.engine().settings().WriteInt("after", 1));
    EXPECT_TRUE(h.engine().settings().Erase(odd));
    EXPECT_FALSE(h.engine().settings().Contains(odd));
}

TEST(Settings, ADamagedFileIsMovedAsideAndAFreshOneIsUsed) {
    TempDir dir;
    const fs::path db = dir.path / "settings.db";
    {
        std::ofstream out(db, std::ios::binary);
        out << "this is not a database, just bytes that a crash or a bad copy left behind";
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(i * 37));
    }
    Harness h(1, 1.0f / 60, dir.path.string());
    EXPECT_TRUE(h.log().Contains(LogLevel::Warn, "damaged"));
    EXPECT_TRUE(fs::exists(dir.path / "settings.db.damaged"));
    EXPECT_FALSE(h.engine().settings().InMemory());
    EXPECT_FALSE(h.engine().settings().Contains("OldUser"));
    EXPECT_TRUE(h.engine().settings().WriteInt("OldUser", 1));
    Harness again(1, 1.0f / 60, dir.path.string());
    EXPECT_EQ(again.engine().settings().ReadInt("OldUser"), 1);
}

TEST(Settings, AnUnusableDirectoryFallsBackToMemoryWithALogLine) {
    TempDir dir;
    const fs::path file = dir.path / "a-file";
    std::ofstream(file) << "x";
    Harness h(1, 1.0f / 60, (file / "sub").string());
    EXPECT_TRUE(h.engine().settings().InMemory());
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "memory"));
    EXPECT_TRUE(h.engine().settings().WriteInt("k", 3));
    EXPECT_EQ(h.engine().settings().ReadInt("k"), 3);
}

}  // namespace
}  // namespace reef
