#pragma once

#include "server/core/Storage.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ServerTestSupport {

// A place for one test's data on one storage engine: Open gives a new Storage on the same data each
// time (as a restarted server would see it). The data goes when the place does.
class StoragePlace {
public:
    virtual ~StoragePlace() = default;
    [[nodiscard]] virtual std::unique_ptr<Zintra::Server::Storage> Open() = 0;
};

struct StorageEngine {
    std::string name;
    // Null when the engine cannot run here (e.g. no redis-server installed): its tests are skipped.
    std::function<std::unique_ptr<StoragePlace>()> makePlace;
};

// Test names show the engine's name, not its bytes.
inline void PrintTo(const StorageEngine& engine, std::ostream* out) {
    *out << engine.name;
}

// Every engine this build has.
[[nodiscard]] std::vector<StorageEngine> StorageEngines();

} // namespace ServerTestSupport
