/*
 * Runs one server from start to stop: it reads the options, loads the key, opens the storage,
 * starts the HTTP server and then sleeps until a stop signal comes. The order matters. A bad
 * address or key file ends the run before anything listens, the stop signals are blocked before
 * the server starts its threads, and the address is announced only once Start has returned the
 * port. The core and the site are declared before the server, so they are destroyed after it.
 */
#include "app/zintra-server/ServeCommand.h"

#include "app/zintra-server/ListenAddress.h"
#include "app/zintra-server/SecretKeyFile.h"
#include "app/zintra-server/StorageChoice.h"
#include "server/http/HttpServer.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace Zintra::ServerApp {

namespace {

// Writing under another name and renaming at the end means that a program waiting for the file
// never finds it half written.
void WriteReadyFile(const std::filesystem::path& file, const std::string& base) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(partial);
        out << base << '\n';
    }
    std::filesystem::rename(partial, file);
}

} // namespace

int ServeCommand::Run(const ServeOptions& options) {
    const ListenAddress address = ListenAddress::Parse(options.listen);
    Server::ServerSettings settings;
    settings.titleId = options.titleId;
    settings.secretKey = SecretKeyFile::ReadOrCreate(options.secretKeyFile);
    settings.playerCallsPerWindow = options.callsPerPlayer;
    settings.loginsPerWindow = options.loginsPerAddress;
    Server::ServerCore core(std::move(settings),
                            StorageChoice::Open(options.database, options.redisUrl, options.titleId));

    // A peer that went away (a killed Redis) is an error to answer, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    // The threads the server starts inherit this mask, so only sigwait below sees the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::optional<Server::StaticSite> site;
    if (options.webFolder) {
        site.emplace(*options.webFolder);
        // The page logs in to this server's title, whatever the title is called.
        site->Add("/title.json", "application/json", nlohmann::json{{"TitleId", options.titleId}}.dump());
    }
    Server::HttpServer::Options http;
    // Points into the local optional, which must stay in place while the server runs.
    http.site = site ? &*site : nullptr;
    http.host = address.host;
    http.port = address.port;
    // hardware_concurrency may return 0 when the number is not known, hence the lower bound of one
    // thread.
    http.threads = options.threads > 0 ? options.threads
                                       : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!options.quiet) {
        http.log = [](const std::string& line) {
            // Static, so all calls share one mutex and lines logged at the same time do not mix.
            static std::mutex mutex;
            const std::lock_guard lock(mutex);
            std::fprintf(stderr, "%s\n", line.c_str());
        };
    }
    Server::HttpServer server(core, http);
    const unsigned short port = server.Start();
    // Uses the port Start returned, since address.port is still 0 when the system was asked to
    // choose one.
    const std::string base = "http://" + address.host + ":" + std::to_string(port);
    std::printf("listening on %s\n", base.c_str());
    // Output to a pipe is held in a buffer; without the flush a parent process would not see the
    // line while the server waits.
    std::fflush(stdout);
    if (options.readyFile) {
        WriteReadyFile(*options.readyFile, base);
    }
    int received = 0;
    // A stop signal that came during start-up is still pending because it was blocked, so it is
    // picked up here at once.
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "stopping (signal %d)\n", received);
    server.Stop();
    return 0;
}

} // namespace Zintra::ServerApp
