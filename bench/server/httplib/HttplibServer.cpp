// The same server core behind cpp-httplib instead of the Beast front, only to compare the two in the
// benchmark. Not a product: no logging, no signals.
//   server_bench_httplib --db FILE --title-id ID --secret-key-file FILE --port P --threads N
#include "server/core/ServerCore.h"
#include "server/sqlite/SqliteServer.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <fstream>

int main(int argc, char** argv) {
    CLI::App app("The server core behind cpp-httplib, for the benchmark", "server_bench_httplib");
    std::string database;
    std::string keyFile;
    std::string titleId = "BENCH";
    int port = 0;
    int threads = 8;
    app.add_option("--db", database)->required();
    app.add_option("--secret-key-file", keyFile)->required();
    app.add_option("--title-id", titleId);
    app.add_option("--port", port)->required();
    app.add_option("--threads", threads);
    CLI11_PARSE(app, argc, argv);

    Zintra::Server::ServerSettings settings;
    settings.titleId = titleId;
    std::ifstream(keyFile) >> settings.secretKey;
    // The benchmark logs every player in from one address.
    settings.loginsPerWindow = 1'000'000;
    settings.playerCallsPerWindow = 1'000'000'000;
    auto core = Zintra::Server::OpenSqliteServer(database, settings);

    httplib::Server server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(Zintra::Server::MAX_BODY_BYTES);
    // As the Beast front does: without it, small answers wait for the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.Post(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        Zintra::Server::Request call;
        call.operation = request.path;
        for (const auto& [name, value] : request.headers) {
            call.headers.emplace(name, value);
        }
        call.body = request.body;
        call.remoteAddress = request.remote_addr;
        const auto answer = core->Handle(call);
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            if (name != "Content-Type") {
                response.set_header(name, value);
            }
        }
        response.set_content(answer.body, "application/json; charset=utf-8");
    });
    server.listen("127.0.0.1", port);
    return 0;
}
