#pragma once

#include "server/sqlite/SqliteDatabase.h"

namespace Zintra::Server {

// Creates the server's tables in a new file and brings an older file up to date, one numbered step at
// a time, recorded in schema_version. A file from a newer server is refused, not touched.
class SqliteSchema {
public:
    static constexpr int CURRENT_VERSION = 1;
    static void Migrate(SqliteDatabase& database);
};

} // namespace Zintra::Server
