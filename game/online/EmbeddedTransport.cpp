/*
 * Runs the backend inside the game's process: one worker thread opens the database, then takes
 * calls from a queue in the order they were sent and hands each reply to that call's done. The
 * queue and the stop flag are shared between threads and guarded by the mutex. A done therefore
 * runs on the worker, not on the thread that called Send.
 */
#include "game/online/EmbeddedTransport.h"

#include "server/core/Crypto.h"
#include "server/sqlite/SqliteServer.h"

namespace Zintra::Cloud {

using Orvalis::Cloud::PlayfabIntegration::TransportReply;
using Orvalis::Cloud::PlayfabIntegration::TransportRequest;

// The thread starts while the object is still being built, so worker must stay the last member
// declared. The path and title are copied because the arguments may be gone before the thread
// reads them.
EmbeddedTransport::EmbeddedTransport(const std::filesystem::path& dataFolder, const std::string& titleId)
    : worker([this, databaseFile = dataFolder / DATABASE_FILE, titleId] {
          Open(databaseFile, titleId);
          Run();
      }) {}

void EmbeddedTransport::Open(const std::filesystem::path& databaseFile, const std::string& titleId) {
    Server::ServerSettings settings;
    settings.titleId = titleId;
    // Only this process holds tickets, and it logs in at every start: a key of its own each run
    // means no secret is ever written down.
    settings.secretKey = Server::Crypto::RandomHex(32);
    try {
        core = Server::OpenSqliteServer(databaseFile, settings);
    } catch (const std::exception& failure) {
        // An exception leaving a thread's function would end the program, so the reason is kept as
        // text for Run to answer with.
        openFailure = std::string("the built-in backend cannot start: ") + failure.what();
    }
}

EmbeddedTransport::~EmbeddedTransport() {
    {
        // Set under the lock, so the worker cannot miss the wake between testing the flag and
        // going to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void EmbeddedTransport::Send(TransportRequest request, Done done) {
    {
        std::lock_guard lock(mutex);
        queued.push_back({std::move(request), std::move(done)});
    }
    wake.notify_one();
}

void EmbeddedTransport::Run() {
    while (true) {
        Queued call;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queued.empty(); });
            // Stopping wins over waiting calls: those still queued are dropped without their done
            // being called.
            if (stopping) {
                return;
            }
            call = std::move(queued.front());
            queued.pop_front();
        }
        if (!core) {
            TransportReply refused;
            refused.failure = openFailure;
            call.done(std::move(refused));
            continue;
        }
        Server::Request request;
        request.operation = std::move(call.request.path);
        for (auto& [name, value] : call.request.headers) {
            request.headers[name] = std::move(value);
        }
        request.body = std::move(call.request.body);
        request.remoteAddress = "127.0.0.1";
        Server::Response response = core->Handle(request);
        TransportReply reply;
        reply.httpStatus = response.status;
        reply.body = std::move(response.body);
        call.done(std::move(reply));
    }
}

} // namespace Zintra::Cloud
