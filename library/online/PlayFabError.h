#pragma once

#include <map>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// The error numbers the game reads; any other number the backend sends is kept as it came.
enum class PlayFabErrorCode : int {
    Success = 0,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidTitleId = 1004,
    NameNotAvailable = 1058,
    NotAuthenticated = 1074,
    NotAuthorized = 1089,
    InvalidSessionTicket = 1100,
    ServiceUnavailable = 1123,
    InvalidAPIEndpoint = 1131,
    InvalidContentType = 1144,
    UsersAlreadyFriends = 1183,
    StatisticNotFound = 1195,
    APIClientRequestRateLimitExceeded = 1199,
    InvalidJSONContent = 1200,
    ProfaneDisplayName = 1234,
    UserNotFriend = 1272,
};

// A failed backend call: what the backend answered, or what the client made of a network failure.
struct PlayFabError {
    int HttpCode = 0;
    std::string HttpStatus;
    PlayFabErrorCode Error = PlayFabErrorCode::Success;
    // The backend's name for Error, e.g. "NameNotAvailable".
    std::string ErrorName;
    std::string ErrorMessage;
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    // Seconds the backend asks to wait before trying again; 0 when it said nothing.
    int RetryAfterSeconds = 0;

    // The whole error in one text for logs: message, name and number, then every detail.
    [[nodiscard]] std::string GenerateErrorReport() const;

    // The error a connection failure, a timeout or an unreadable answer becomes, so that the
    // callers' retry rules for a transient failure apply to it.
    [[nodiscard]] static PlayFabError ServiceUnavailable(std::string message);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
