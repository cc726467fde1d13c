/*
 * Holds the table definitions as numbered steps and applies those a file has not had yet. Migrate
 * reads the stored version, refuses one above CURRENT_VERSION, and runs the remaining steps in
 * order, each in its own transaction together with its new version number.
 */
#include "server/sqlite/SqliteSchema.h"

#include "server/core/Storage.h"

namespace Zintra::Server {

namespace {

// Step N brings version N-1 to N.
constexpr const char* STEPS[] = {
    R"sql(
    CREATE TABLE players(id TEXT PRIMARY KEY, created INTEGER NOT NULL, last_login INTEGER,
                         display_name TEXT, name_key TEXT UNIQUE);
    CREATE TABLE logins(kind TEXT NOT NULL, login_id TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),
                        PRIMARY KEY(kind, login_id));
    CREATE TABLE friends(player_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY(player_id, friend_id));
    CREATE TABLE title_data(key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE statistic_definitions(name TEXT PRIMARY KEY, aggregation TEXT NOT NULL, version INTEGER NOT NULL);
    CREATE TABLE statistics(name TEXT NOT NULL, player_id TEXT NOT NULL, value INTEGER NOT NULL,
                            reached INTEGER NOT NULL, PRIMARY KEY(name, player_id));
    )sql",
};

// Adding a step without raising CURRENT_VERSION, or the reverse, does not compile.
static_assert(std::size(STEPS) == SqliteSchema::CURRENT_VERSION);

} // namespace

void SqliteSchema::Migrate(SqliteDatabase& database) {
    database.Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    auto select = database.Prepare("SELECT version FROM schema_version");
    // A new file has no version row and counts as version 0, so it starts at STEPS[0] and ends at
    // version 1.
    int version = 0;
    if (select.Step()) {
        version = static_cast<int>(select.Integer(0));
    }
    // Stepping to a row leaves the query open; the reset ends that read before the steps begin to
    // write.
    select.Reset();
    if (version > CURRENT_VERSION) {
        throw StorageError("the database was written by a newer server (schema version " +
                           std::to_string(version) + ")");
    }
    for (int step = version; step < CURRENT_VERSION; ++step) {
        database.Execute("BEGIN IMMEDIATE");
        try {
            database.Execute(STEPS[step]);
            // Replacing the row inside the step's transaction keeps the table at one row and lets
            // tables and version change together or not at all.
            database.Execute("DELETE FROM schema_version");
            database.Prepare("INSERT INTO schema_version(version) VALUES (?)")
                .Bind(1, std::int64_t{step + 1})
                .Run();
            database.Execute("COMMIT");
        } catch (...) {
            database.Execute("ROLLBACK");
            throw;
        }
    }
}

} // namespace Zintra::Server
