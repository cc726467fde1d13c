/*
 * Compares two version texts as decimal numbers; both parse results are tested before they are
 * read, so text that is no number gives false.
 */
#include "library/online/TitleVersionEntity.h"

#include "engine/core/FloatText.h"

namespace Orvalis::Cloud::PlayfabIntegration {

bool TitleVersionEntity::IsEntityVersionNewer(const std::string& versionToCompare) const {
    auto mine = Engine::FloatText::ParseFixed(v);
    auto theirs = Engine::FloatText::ParseFixed(versionToCompare);
    return mine && theirs && *mine > *theirs;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
