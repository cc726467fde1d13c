#include "library/online/TitleVersionEntity.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {

std::optional<double> ParseDecimal(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool TitleVersionEntity::IsEntityVersionNewer(const std::string& versionToCompare) const {
    auto mine = ParseDecimal(v);
    auto theirs = ParseDecimal(versionToCompare);
    return mine && theirs && *mine > *theirs;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
