/*
 * Reads and writes the title's key-value texts. One read handler serves three routes that differ
 * in the access they demand, while writing needs the secret key.
 */
#include "server/core/calls/TitleDataCalls.h"

#include "server/core/ApiError.h"

namespace Zintra::Server {

namespace {

nlohmann::ordered_json GetTitleData(CallContext& call) {
    const auto keys = call.fields.OptionalStringList("Keys");
    auto all = call.storage.TitleData();
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    if (!keys) {
        for (auto& [key, value] : all) {
            data[key] = std::move(value);
        }
    } else {
        // Keys that do not exist are left out without an error. Values are copied here, not moved
        // as above, because a key may be listed twice and a move would leave its second lookup
        // with a moved-from text.
        for (const auto& key : *keys) {
            const auto it = all.find(key);
            if (it != all.end()) {
                data[key] = it->second;
            }
        }
    }
    return {{"Data", std::move(data)}};
}

nlohmann::ordered_json SetTitleData(CallContext& call) {
    const std::string key = call.fields.RequiredString("Key");
    if (key.empty()) {
        throw ApiError::InvalidParams("Key", "must not be empty");
    }
    // A missing Value is passed on as an empty optional, which stays distinct from an empty text.
    call.storage.SetTitleData(key, call.fields.OptionalString("Value"));
    return nlohmann::ordered_json::object();
}

} // namespace

void TitleDataCalls::Register(CallTable& table) {
    table["/Client/GetTitleData"] = Call{Access::Player, GetTitleData};
    table["/Admin/GetTitleData"] = Call{Access::SecretKey, GetTitleData};
    table["/Server/GetTitleData"] = Call{Access::SecretKey, GetTitleData};
    table["/Admin/SetTitleData"] = Call{Access::SecretKey, SetTitleData};
}

} // namespace Zintra::Server
