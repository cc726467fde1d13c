/*
 * Checks how the schema version of a SQLite file is recorded and enforced. A storage is opened on
 * a file in a temporary folder, and a plain SqliteDatabase on the same path then reads the schema
 * directly, so the checks don't rest on the storage's own answers. A file marked version 99, or
 * one with plain text in it, must be refused with StorageError.
 */
#include "server/sqlite/SqliteSchema.h"
#include "server/sqlite/SqliteDatabase.h"
#include "server/sqlite/SqliteStorage.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Zintra::Server;

TEST(SqliteSchemaTest, ANewFileIsCreatedAtTheCurrentVersionAndOpensAgain) {
    const TestSupport::TempDirectory folder;
    const auto file = folder.Path() / "title.sqlite3";
    (void)SqliteStorage(file).DefineStatistic("PI", Aggregation::Max);
    SqliteDatabase database(file);
    auto version = database.Prepare("SELECT version FROM schema_version");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Integer(0), SqliteSchema::CURRENT_VERSION);
    EXPECT_FALSE(version.Step()) << "one row";
    version.Reset();
    EXPECT_TRUE(SqliteStorage(file).FindStatisticDefinition("PI"));
}

TEST(SqliteSchemaTest, AFileOfANewerServerOrNotADatabaseIsRefused) {
    const TestSupport::TempDirectory folder;
    const auto newer = folder.Path() / "newer.sqlite3";
    {
        // The inner scope ends this connection before the storage tries the file.
        SqliteDatabase database(newer);
        database.Execute(
            "CREATE TABLE schema_version(version INTEGER NOT NULL); INSERT INTO schema_version VALUES (99)");
    }
    EXPECT_THROW(SqliteStorage{newer}, StorageError);
    SqliteDatabase database(newer);
    auto tables = database.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    ASSERT_TRUE(tables.Step());
    // The one table is the schema_version made above; a second would mean the refused open had
    // already begun to build its schema.
    EXPECT_EQ(tables.Integer(0), 1) << "nothing was created in it";
    tables.Reset();

    const auto text = folder.Path() / "notes.txt";
    std::ofstream(text) << "not a database, just some notes that are long enough to be a header";
    EXPECT_THROW(SqliteStorage{text}, StorageError);
}
