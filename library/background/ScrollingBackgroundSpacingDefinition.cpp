/*
 * Turns a separated list of names into pattern slots, drawing the room around each slot
 * separately.
 */
#include "library/background/ScrollingBackgroundSpacingDefinition.h"

#include "engine/core/Random.h"

namespace Orvalis::Gaming2D::ScrollingBackground {

namespace {
std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::string current;
    for (char c : list) {
        if (c == ',' || c == ' ') {
            if (!current.empty()) {
                names.push_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
    }
    // The last name has no separator after it, so it is added here: "a, b,,c" gives a, b and c.
    if (!current.empty()) {
        names.push_back(current);
    }
    return names;
}
} // namespace

std::optional<std::vector<ScrollingBackgroundSpacingDefinition>>
ScrollingBackgroundSpacingDefinition::CreateListRandomSpacing(
    const std::string& BackgroundNameCommaSeparatedList, int instanceCount, float minSpace, float maxSpace,
    Engine::Random& random) {
    const std::vector<std::string> names = SplitNames(BackgroundNameCommaSeparatedList);
    if (names.empty()) {
        return std::nullopt;
    }
    std::vector<ScrollingBackgroundSpacingDefinition> definitions;
    // Rounds keep the order of the names: a and b over two rounds give a, b, a, b.
    for (int round = 0; round < instanceCount; ++round) {
        for (const std::string& name : names) {
            // Example: with minSpace 2, maxSpace 6 and a drawn value of 0.25 the total room is 3,
            // so each side gets 1.5.
            const float halfRoom = ((maxSpace - minSpace) * random.Value() + minSpace) * 0.5f;
            definitions.push_back({name, halfRoom, halfRoom});
        }
    }
    return definitions;
}

} // namespace Orvalis::Gaming2D::ScrollingBackground
