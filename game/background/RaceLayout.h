#pragma once

#include "library/background/ScrollingBackgroundLayerDisplaySequence.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Random;
}

namespace Zintra {

// The race world's fourteen layer patterns, back to front, in the order they are handed out. For a
// race of L digits: the start post at course position 0 and the finish post at 6L, flags 1 to L − 1
// every 6 units between them, a sign every 60 units from 3, billboards from 90 on (from 5, and
// closer together, on the title screen); every other layer repeats endlessly. The room of each slot
// is drawn from the given generator in that order.
class RaceLayout {
public:
    using Sequence = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;

    // The billboards are packed closer on the title screen than in any other state.
    enum class Screen { MainMenu, GamePlay };

    static constexpr float FLAG_SPACING = 6.0f;
    static constexpr float billboardSpacingMenuScreen = 20.0f;
    static constexpr float billboardSpacingGamePlay = 126.0f;
    static constexpr std::string_view UFO_LAYER = "UFOLayer";
    static constexpr std::string_view POPUP_BEAR_LAYER = "BearBackgroundLayer";
    static constexpr std::string_view RUNNING_BEAR_LAYER = "RunningBearLayer";

    // raceLength is the number of flags L (the caller resolves "the whole pi store").
    // operatingSystem is the device's description; the billboard order is shuffled with
    // shuffleGenerator.
    static std::vector<Sequence> Build(int raceLength, Screen screen, const std::string& operatingSystem,
                                       Engine::Random& random, std::mt19937& shuffleGenerator);
    // The same, the billboard order shuffled by a generator seeded from the clock.
    static std::vector<Sequence> Build(int raceLength, Screen screen, const std::string& operatingSystem,
                                       Engine::Random& random);

    // One of the games the billboards advertise is not offered on iPhones.
    static std::string BillboardNames(const std::string& operatingSystem);

private:
    static std::vector<Sequence> BuildWithBillboards(int raceLength, Screen screen,
                                                     const std::string& billboardOrder,
                                                     Engine::Random& random);
};

} // namespace Zintra
