// Fills a title's storage with players for the benchmark: player i logs in with custom id "p<i>", is
// named "Player <i>", and has a value on every race's board.
//   server_bench_seed --db FILE | --redis URL  --title-id ID  --players N
#include "server/core/ServerCore.h"
#include "server/redis/RedisStorage.h"
#include "server/sqlite/SqliteStorage.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <random>

int main(int argc, char** argv) {
    CLI::App app("Fills a title with players for the server benchmark", "server_bench_seed");
    std::string database;
    std::string redis;
    std::string titleId = "BENCH";
    int players = 100'000;
    app.add_option("--db", database, "SQLite file");
    app.add_option("--redis", redis, "Redis URL");
    app.add_option("--title-id", titleId)->capture_default_str();
    app.add_option("--players", players)->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::unique_ptr<Zintra::Server::Storage> storage;
    if (!redis.empty()) {
        storage = std::make_unique<Zintra::Server::RedisStorage>(redis, titleId);
    } else {
        storage = std::make_unique<Zintra::Server::SqliteStorage>(database);
    }
    // The core defines the six races on a new title.
    Zintra::Server::ServerSettings settings;
    settings.titleId = titleId;
    settings.secretKey = "unused";
    Zintra::Server::ServerCore core(settings, std::move(storage));
    auto& store = core.GetStorage();

    std::mt19937 random(314);
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t now = Zintra::Server::Clock::System().NowMilliseconds();
    for (int i = 0; i < players; ++i) {
        const auto login = store.Login("CustomId", "p" + std::to_string(i), true, now);
        (void)store.SetDisplayName(login->player.playFabId, "Player " + std::to_string(i));
        for (const char* race : {"25PI", "100PI", "200PI", "400PI", "1KPI", "PI"}) {
            (void)store.UpdateStatistic(login->player.playFabId, race, -static_cast<int>(random() % 600'000),
                                        now);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("seeded %d players in %.1f s\n", players, took.count());
    return 0;
}
