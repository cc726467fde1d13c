#pragma once

#include "library/online/BackendTransport.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Zintra::Server {
class ServerCore;
}

namespace Zintra::Cloud {

// The backend linked into the game, on a SQLite file in the data folder: a fresh install has a
// working backend of one player with no server anywhere. The database is opened and calls are
// answered one after another on a worker thread, as the network would, so neither the first frame
// nor any later one waits for the disk.
class EmbeddedTransport : public Orvalis::Cloud::PlayfabIntegration::BackendTransport {
public:
    static constexpr const char* DATABASE_FILE = "backend.sqlite3";

    // A database that cannot be opened fails every call with the reason, as an unreachable server would.
    EmbeddedTransport(const std::filesystem::path& dataFolder, const std::string& titleId);
    ~EmbeddedTransport() override;
    EmbeddedTransport(const EmbeddedTransport&) = delete;
    EmbeddedTransport& operator=(const EmbeddedTransport&) = delete;

    void Send(Orvalis::Cloud::PlayfabIntegration::TransportRequest request, Done done) override;

private:
    struct Queued {
        Orvalis::Cloud::PlayfabIntegration::TransportRequest request;
        Done done;
    };

    void Open(const std::filesystem::path& databaseFile, const std::string& titleId);
    void Run();

    // Only the worker touches these.
    std::unique_ptr<Server::ServerCore> core;
    std::string openFailure;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Queued> queued;
    bool stopping = false;
    std::thread worker;
};

} // namespace Zintra::Cloud
