/*
 * Builds one login handler per kind of id, differing just in the request field that carries it.
 * The handler checks the title, then the id, lets the storage find or create the player, and
 * issues a session ticket. The routes are open to anyone because a ticket is what they hand out.
 */
#include "server/core/calls/LoginCalls.h"

#include "server/core/ApiError.h"
#include "server/core/DisplayNameRules.h"
#include "server/core/IsoTime.h"

namespace Zintra::Server {

namespace {

constexpr long MAX_LOGIN_ID_CODE_POINTS = 100;

// The lambda keeps the pointer and not a copy of the text, so idField must outlive the call table;
// Register passes string literals.
Call LoginWith(const char* idField) {
    return Call{
        Access::Anyone, [idField](CallContext& call) {
            const std::string titleId = call.fields.RequiredString("TitleId");
            if (titleId != call.settings.titleId) {
                throw ApiError::InvalidTitleId();
            }
            const std::string loginId = call.fields.RequiredString(idField);
            bool hasControl = false;
            const long length = DisplayNameRules::CountCodePoints(loginId, hasControl);
            if (length < 1 || length > MAX_LOGIN_ID_CODE_POINTS) {
                throw ApiError::InvalidParams(idField, "must be between 1 and 100 characters");
            }
            const bool create = call.fields.OptionalBool("CreateAccount", false);
            const auto outcome = call.storage.Login(idField, loginId, create, call.nowMilliseconds);
            // An unknown id ends here unless the request set CreateAccount, which is false when
            // absent.
            if (!outcome) {
                throw ApiError::AccountNotFound();
            }
            nlohmann::ordered_json data = {
                {"SessionTicket", call.tickets.Issue(outcome->player.playFabId, call.nowMilliseconds)},
                {"PlayFabId", outcome->player.playFabId},
                {"NewlyCreated", outcome->newlyCreated}};
            // Missing when the player has no earlier login, since the outcome describes the player
            // before this one.
            if (outcome->player.lastLoginMilliseconds) {
                data["LastLoginTime"] = IsoTime(*outcome->player.lastLoginMilliseconds);
            }
            return data;
        }};
}

} // namespace

void LoginCalls::Register(CallTable& table) {
    table["/Client/LoginWithCustomID"] = LoginWith("CustomId");
    table["/Client/LoginWithAndroidDeviceID"] = LoginWith("AndroidDeviceId");
    table["/Client/LoginWithIOSDeviceID"] = LoginWith("DeviceId");
}

} // namespace Zintra::Server
