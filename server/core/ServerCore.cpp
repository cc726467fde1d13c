#include "server/core/ServerCore.h"

#include "server/core/CallRouter.h"

namespace Zintra::Server {

ServerCore::ServerCore(ServerSettings settings, std::unique_ptr<Storage> storage)
    : settings_(std::move(settings)), storage_(std::move(storage)),
      router_(std::make_unique<CallRouter>(settings_, *storage_)) {
    // The game's races, defined at a title's first start; an owner adds more with the admin calls.
    if (storage_->StatisticDefinitions().empty()) {
        for (const char* name : {"25PI", "100PI", "200PI", "400PI", "1KPI", "PI"}) {
            (void)storage_->DefineStatistic(name, Aggregation::Max);
        }
    }
}

ServerCore::~ServerCore() = default;

Response ServerCore::Handle(const Request& request) {
    return router_->Route(request);
}

} // namespace Zintra::Server
