/*
 * Takes a request from its raw headers and body to an answer. Route wraps Run and turns whatever
 * standard exception comes out of it into an error envelope. Run makes the shared checks from
 * cheap to costly, finds the call in the table filled by the constructor, and has Authenticate
 * settle who is calling before the body is parsed. The two rate limiters keep separate counts, one
 * by remote address and one by player id.
 */
#include "server/core/CallRouter.h"

#include "server/core/ApiError.h"
#include "server/core/Crypto.h"
#include "server/core/Envelope.h"
#include "server/core/calls/CloudScriptCalls.h"
#include "server/core/calls/FriendCalls.h"
#include "server/core/calls/LeaderboardCalls.h"
#include "server/core/calls/LoginCalls.h"
#include "server/core/calls/ProfileCalls.h"
#include "server/core/calls/StatisticCalls.h"
#include "server/core/calls/TitleDataCalls.h"

#include <algorithm>

namespace Zintra::Server {

namespace {

bool IsJsonContentType(std::string_view value) {
    // Parameters after the semicolon are ignored: "Application/JSON ; charset=utf-8" is cut to
    // "Application/JSON ", loses its trailing space and matches. Without a semicolon the whole
    // value is used.
    const auto end = value.find(';');
    std::string_view type = value.substr(0, end);
    while (!type.empty() && type.back() == ' ') {
        type.remove_suffix(1);
    }
    constexpr std::string_view JSON = "application/json";
    // Only the left side is lowered, so the constant must stay in lower case. Comparing with both
    // ends makes a longer type such as "application/jsonp" fail.
    return std::equal(type.begin(), type.end(), JSON.begin(), JSON.end(),
                      [](char a, char b) { return AsciiLower(a) == b; });
}

std::string_view Header(const Request& request, std::string_view name) {
    // The view points into the request's own header text, so it is valid only while the request
    // lives. A missing header and an empty one look the same.
    const auto it = request.headers.find(name);
    return it == request.headers.end() ? std::string_view{} : std::string_view{it->second};
}

} // namespace

// Settings and storage are kept by reference and must outlive the router.
CallRouter::CallRouter(const ServerSettings& settings, Storage& storage)
    : settings_(settings), storage_(storage),
      tickets_(settings.titleId, settings.secretKey, settings.ticketLifetimeMilliseconds),
      playerCalls_(settings.playerCallsPerWindow, settings.playerWindowMilliseconds),
      loginsByAddress_(settings.loginsPerWindow, settings.loginWindowMilliseconds) {
    LoginCalls::Register(calls_);
    TitleDataCalls::Register(calls_);
    StatisticCalls::Register(calls_);
    LeaderboardCalls::Register(calls_);
    FriendCalls::Register(calls_);
    ProfileCalls::Register(calls_);
    CloudScriptCalls::Register(calls_);
}

Response CallRouter::Route(const Request& request) {
    const bool reportAsSuccess = Header(request, "X-ReportErrorAsSuccess") == "true";
    try {
        return Run(request);
    } catch (const ApiError& error) {
        // ApiError is itself a std::exception, so this handler has to come before the general one,
        // or its status and number would be lost to a 500.
        return Envelope::Failure(error, reportAsSuccess);
    } catch (const StorageError& error) {
        return Envelope::Failure(ApiError::ServiceUnavailable(error.what()), reportAsSuccess);
    } catch (const std::exception& error) {
        return Envelope::Failure(ApiError(500, "InternalServerError", 1110, error.what()), reportAsSuccess);
    }
}

Response CallRouter::Run(const Request& request) {
    if (request.body.size() > MAX_BODY_BYTES) {
        throw ApiError::BodyTooLarge();
    }
    const auto found = calls_.find(request.operation);
    if (found == calls_.end()) {
        throw ApiError::InvalidApiEndpoint();
    }
    const Call& call = found->second;
    if (!IsJsonContentType(Header(request, "Content-Type"))) {
        throw ApiError::InvalidContentType();
    }
    const std::int64_t now = settings_.clock->NowMilliseconds();
    // Done before parsing, so a refused or throttled caller costs no JSON work.
    std::string callerId = Authenticate(call, request, now);

    // With exceptions turned off, malformed text gives a discarded value, answered like a valid
    // array or number: InvalidJSONContent.
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw ApiError::InvalidJsonContent();
    }
    // The context refers to the local body, so a handler must not keep the context after it
    // returns.
    CallContext context{
        body,    RequestFields(body), std::move(callerId), now, request.remoteAddress, storage_, settings_,
        tickets_};
    return Envelope::Success(call.run(context));
}

std::string CallRouter::Authenticate(const Call& call, const Request& request, std::int64_t now) {
    switch (call.access) {
    case Access::Anyone: {
        // Admit answers the seconds to wait, or nothing when the call may go on. No player is
        // known yet, so the address is what gets counted.
        if (const auto wait = loginsByAddress_.Admit(request.remoteAddress, now)) {
            throw ThrottledError(*wait);
        }
        return {};
    }
    case Access::SecretKey: {
        const std::string_view key = Header(request, "X-SecretKey");
        // A missing header reads as empty and is refused whatever key is configured.
        if (key.empty() || !Crypto::EqualInConstantTime(key, settings_.secretKey)) {
            throw ApiError::NotAuthorized();
        }
        return {};
    }
    case Access::Player:
        break;
    }
    const std::string_view ticket = Header(request, "X-Authorization");
    if (ticket.empty()) {
        throw ApiError::NotAuthenticated();
    }
    auto playerId = tickets_.Verify(ticket, now);
    if (!playerId) {
        throw ApiError::InvalidSessionTicket();
    }
    // Counted only after the ticket is verified, so a forged ticket cannot use up a player's
    // allowance.
    if (const auto wait = playerCalls_.Admit(*playerId, now)) {
        throw ThrottledError(*wait);
    }
    return std::move(*playerId);
}

} // namespace Zintra::Server
