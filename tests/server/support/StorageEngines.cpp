#include "tests/server/support/StorageEngines.h"

#include "server/sqlite/SqliteStorage.h"
#include "tests/common/TempDirectory.h"

namespace ServerTestSupport {

namespace {

class SqlitePlace : public StoragePlace {
public:
    std::unique_ptr<Zintra::Server::Storage> Open() override {
        return std::make_unique<Zintra::Server::SqliteStorage>(folder_.Path() / "server.sqlite3");
    }

private:
    TestSupport::TempDirectory folder_;
};

} // namespace

std::vector<StorageEngine> StorageEngines() {
    std::vector<StorageEngine> engines;
    engines.push_back({"Sqlite", [] { return std::make_unique<SqlitePlace>(); }});
    return engines;
}

} // namespace ServerTestSupport
