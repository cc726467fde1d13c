/*
 * Builds the list of layer sequences for a race or the main menu, from the distant clouds to the
 * surprise layers. Both Build methods only settle the billboard order and pass it to
 * BuildWithBillboards, which does the rest. The race length sets where flags, signs and posts end,
 * while the choice of screen affects nothing but the billboards.
 */
#include "game/background/RaceLayout.h"

#include "library/util/ArrayRandomizer.h"

namespace Zintra {

namespace {
using Sequence = RaceLayout::Sequence;
constexpr int END_TO_END = Sequence::SPACINGTYPE_PERIODIC_ENDTOEND;
constexpr int CENTRE_TO_CENTRE = Sequence::SPACINGTYPE_PERIODIC_CENTERTOCENTER;

// The spacings are zero and creation is left to the layer's controller, which decides when and
// where the single object shows.
Sequence EasterEgg(std::string_view layer, const std::string& object, float scrollSpeed,
                   Engine::Random& random) {
    Sequence sequence(std::string(layer), object, scrollSpeed, 0.0f, 0.0f, END_TO_END, random);
    sequence.isEasterEgg = true;
    sequence.ObjectCreationDestructionExternallyManaged = true;
    return sequence;
}
} // namespace

std::string RaceLayout::BillboardNames(const std::string& operatingSystem) {
    // The test is a case-sensitive search anywhere in the text, and a match gives a list with one
    // name fewer.
    return operatingSystem.find("iPhone") != std::string::npos ? "Fennock,Brellix"
                                                               : "Fennock,Torvish,Brellix";
}

std::vector<Sequence> RaceLayout::Build(int raceLength, Screen screen, const std::string& operatingSystem,
                                        Engine::Random& random, std::mt19937& shuffleGenerator) {
    return BuildWithBillboards(raceLength, screen,
                               Orvalis::Utilities::ArrayRandomizer::RandomizeCommaSeparatedList(
                                   BillboardNames(operatingSystem), shuffleGenerator),
                               random);
}

// Differs from the other Build only in passing no generator for the shuffle, so use that one when
// the billboard order must be under the caller's control.
std::vector<Sequence> RaceLayout::Build(int raceLength, Screen screen, const std::string& operatingSystem,
                                        Engine::Random& random) {
    return BuildWithBillboards(
        raceLength, screen,
        Orvalis::Utilities::ArrayRandomizer::RandomizeCommaSeparatedList(BillboardNames(operatingSystem)),
        random);
}

std::vector<Sequence> RaceLayout::BuildWithBillboards(int raceLength, Screen screen,
                                                      const std::string& billboardOrder,
                                                      Engine::Random& random) {
    const float length = static_cast<float>(raceLength);
    // The last flag stands one spacing before the finish: a race of length 100 has flags from 1 to
    // 99 spacings, and the finish post takes the place of the hundredth.
    const float lastFlag = (length - 1.0f) * FLAG_SPACING;
    const bool menu = screen == Screen::MainMenu;
    const float billboardRoom = menu ? billboardSpacingMenuScreen : billboardSpacingGamePlay;

    std::vector<Sequence> layout;
    // Room for the eleven scenery layers and three surprise layers. Growing past this can move the
    // elements, so finish with each reference below before adding the next layer.
    layout.reserve(14);

    // Scroll speeds rise from 0.05 here to 1.0 at the road, so distant layers pass more slowly.
    // Flags, signs and posts share the road's 1.0 and stay fixed to it.
    Sequence& clouds =
        layout.emplace_back("CloudLayer", "CLOUD1,CLOUD2", 0.05f, 1.0f, 1.0f, END_TO_END, random);
    clouds.AutoMoveSpeed = 0.05f;
    layout.emplace_back("BigMountainLayer", "BIGMOUNTAIN", 0.15f, 0.9f, 1.1f, END_TO_END, random);
    layout.emplace_back("PurpleMountainLayer", "SMALLMOUNTAIN", 0.2f, 0.85f, 1.15f, END_TO_END, random);
    layout.emplace_back("BigTreeLayer", "BIGTREE", 0.7f, 1.0f, 2.0f, END_TO_END, random);
    Sequence& billboards = layout.emplace_back("Billboards", billboardOrder, 0.73f, billboardRoom,
                                               billboardRoom, END_TO_END, random);
    billboards.MinX = menu ? 5.0f : 90.0f;
    layout.emplace_back("SmallTreeLayer", "SMALLTREE", 0.75f, 1.0f, 2.0f, END_TO_END, random);
    layout.emplace_back("BushLayer", "BUSHES", 0.95f, 0.0f, 0.0f, END_TO_END, random);
    layout.emplace_back("RoadMultiLayer", "RoadAndGrass", 1.0f, 0.0f, 0.0f, END_TO_END, random);
    Sequence& flags =
        layout.emplace_back("FlagLayer", "FLAG", 1.0f, FLAG_SPACING, FLAG_SPACING, CENTRE_TO_CENTRE, random);
    flags.MinX = FLAG_SPACING;
    flags.MaxX = lastFlag;
    Sequence& signs =
        layout.emplace_back("ORVSignLayer", "ORVSign", 1.0f, 60.0f, 60.0f, CENTRE_TO_CENTRE, random);
    signs.MinX = 3.0f;
    signs.MaxX = lastFlag;
    const float postRoom = FLAG_SPACING * length;
    Sequence& posts = layout.emplace_back("StartFinishLine", "PostAndLine", 1.0f, postRoom, postRoom,
                                          CENTRE_TO_CENTRE, random);
    posts.MinX = 0.0f;
    // One spacing beyond the finish, so the finish post lies inside the range. For a length of 100
    // the posts are 100 spacings apart and the limit is 101.
    posts.MaxX = (length + 1.0f) * FLAG_SPACING;
    layout.push_back(EasterEgg(UFO_LAYER, "UFO", 0.0f, random));
    // Scrolls at the same speed as BushLayer, so the bear stays in step with the bushes; the other
    // two surprises have a scroll speed of 0.
    layout.push_back(EasterEgg(POPUP_BEAR_LAYER, "POPUPBEAR", 0.95f, random));
    layout.push_back(EasterEgg(RUNNING_BEAR_LAYER, "RUNNINGBEAR", 0.0f, random));
    return layout;
}

} // namespace Zintra
