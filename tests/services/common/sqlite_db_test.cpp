// The services' SQLite connection: values travel as bound parameters (a quote or a statement in a name
// is stored as text), an uncommitted transaction rolls back, a file that is not a database is refused and
// left as it was.
#include "services/common/sqlite_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tidekeep::services {
namespace {

TEST(SqliteDb, TextWithQuotesAndStatementsIsStoredAsText) {
    SqliteDb db("");
    db.Exec("CREATE TABLE t (name TEXT NOT NULL)");
    const std::string hostile = "x'); DROP TABLE t; --";
    SqliteDb::Statement(db, "INSERT INTO t (name) VALUES (?1)").Bind(1, hostile).Run();
    SqliteDb::Statement q(db, "SELECT name FROM t");
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Text(0), hostile);
    EXPECT_FALSE(q.Step());
}

TEST(SqliteDb, ATransactionWithoutCommitRollsBack) {
    SqliteDb db("");
    db.Exec("CREATE TABLE t (v INTEGER)");
    {
        SqliteDb::Transaction tx(db);
        SqliteDb::Statement(db, "INSERT INTO t (v) VALUES (?1)").Bind(1, int64_t{5}).Run();
    }
    SqliteDb::Statement q(db, "SELECT COUNT(*) FROM t");
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Int(0), 0);
}

TEST(SqliteDb, AFileThatIsNotADatabaseIsRefusedAndKept) {
    const auto path = std::filesystem::temp_directory_path() / "tidekeep-sqlite-not-a-db.db";
    std::ofstream(path, std::ios::binary) << std::string(4096, 'x');
    EXPECT_THROW(SqliteDb(path.string()), SqliteError);
    EXPECT_EQ(std::filesystem::file_size(path), 4096u);
    std::filesystem::remove(path);
}

TEST(SqliteDb, ABadStatementSaysWhichOne) {
    SqliteDb db("");
    try {
        SqliteDb::Statement(db, "SELECT nothing FROM nowhere");
        FAIL() << "no error";
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos);
    }
}

}  // namespace
}  // namespace tidekeep::services
