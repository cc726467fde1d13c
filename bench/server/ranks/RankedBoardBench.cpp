/*
 * Times a ranked board at a thousand, a hundred thousand and a million players: finding one
 * player's position, reading fifteen places from the middle, and replacing a player's place. Each
 * benchmark first fills its board outside the timed loop. Fixed random seeds repeat the same
 * players and values from run to run, but drawing the number and building the name are part of the
 * measured time.
 */
#include "server/sqlite/RankedBoard.h"

#include <benchmark/benchmark.h>

#include <random>

using Zintra::Server::RankedBoard;

namespace {

RankedBoard BoardOf(std::int64_t players) {
    RankedBoard board;
    std::mt19937 random(1);
    for (std::int64_t i = 0; i < players; ++i) {
        board.Set("P" + std::to_string(i),
                  RankedBoard::Place{static_cast<std::int32_t>(random() % 1'000'000), i});
    }
    return board;
}

// A position costs O(log n): the time should grow by a constant step per tenfold players.
void PositionOfAPlayer(benchmark::State& state) {
    const RankedBoard board = BoardOf(state.range(0));
    std::mt19937 random(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            board.Position("P" + std::to_string(random() % static_cast<unsigned>(state.range(0)))));
    }
}
BENCHMARK(PositionOfAPlayer)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

void FifteenPlacesFromTheMiddle(benchmark::State& state) {
    const RankedBoard board = BoardOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.Range(state.range(0) / 2, 15));
    }
}
BENCHMARK(FifteenPlacesFromTheMiddle)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

void ANewBestValue(benchmark::State& state) {
    RankedBoard board = BoardOf(state.range(0));
    // The filled board used 0 to n - 1 here, so with 1000 players the first update carries 1001,
    // later than any place already held.
    std::int64_t reached = state.range(0);
    std::mt19937 random(3);
    for (auto _ : state) {
        board.Set("P" + std::to_string(random() % static_cast<unsigned>(state.range(0))),
                  RankedBoard::Place{static_cast<std::int32_t>(random() % 1'000'000), ++reached});
    }
}
BENCHMARK(ANewBestValue)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

} // namespace
