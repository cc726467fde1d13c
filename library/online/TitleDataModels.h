#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

struct GetTitleDataRequest {
    // None asks for every key.
    std::optional<std::vector<std::string>> Keys;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct GetTitleDataResult {
    // Keys the backend does not hold are left out.
    std::map<std::string, std::string> Data;
    [[nodiscard]] static GetTitleDataResult FromJson(const nlohmann::json& data);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
