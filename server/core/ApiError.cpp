/*
 * Builds the failures that calls throw, keeping each HTTP status together with its protocol name
 * and number so that throwing code cannot mix them up. The factories only return the error; the
 * caller has to throw it. Clients see the names and numbers in the error envelope, so changing one
 * changes the protocol.
 */
#include "server/core/ApiError.h"

namespace Zintra::Server {

ApiError::ApiError(int httpStatus, std::string name, int number, const std::string& message, Details details)
    : std::runtime_error(message), httpStatus_(httpStatus), name_(std::move(name)), number_(number),
      details_(std::move(details)) {}

ApiError ApiError::InvalidParams(const std::string& field, const std::string& problem) {
    // Makes a details map of one field with one problem, such as {"DisplayName": ["must be valid
    // UTF-8"]}. The message stays general.
    return ApiError(400, "InvalidParams", 1000, "Invalid input parameters", {{field, {problem}}});
}

ApiError ApiError::AccountNotFound() {
    return ApiError(400, "AccountNotFound", 1001, "User not found");
}

ApiError ApiError::InvalidTitleId() {
    return ApiError(400, "InvalidTitleId", 1004, "Invalid title id");
}

ApiError ApiError::NameNotAvailable() {
    return ApiError(400, "NameNotAvailable", 1058, "Name not available");
}

ApiError ApiError::NotAuthenticated() {
    // The router uses this when the ticket header is missing or empty; a ticket that fails
    // verification gets InvalidSessionTicket instead.
    return ApiError(401, "NotAuthenticated", 1074, "This API method does not allow anonymous callers.");
}

ApiError ApiError::NotAuthorized() {
    return ApiError(403, "NotAuthorized", 1089, "The caller is not authorized to make this call");
}

ApiError ApiError::InvalidSessionTicket() {
    return ApiError(401, "InvalidSessionTicket", 1100, "The session ticket is invalid or has expired");
}

ApiError ApiError::ServiceUnavailable(const std::string& message) {
    return ApiError(503, "ServiceUnavailable", 1123, message);
}

ApiError ApiError::InvalidApiEndpoint() {
    return ApiError(404, "InvalidAPIEndpoint", 1131, "The requested API endpoint does not exist");
}

ApiError ApiError::InvalidContentType() {
    return ApiError(400, "InvalidContentType", 1144, "The content type must be application/json");
}

ApiError ApiError::UsersAlreadyFriends() {
    return ApiError(400, "UsersAlreadyFriends", 1183, "The users are already friends");
}

ApiError ApiError::StatisticNotFound(const std::string& name) {
    return ApiError(400, "StatisticNotFound", 1195, "Statistic not found: " + name);
}

ApiError ApiError::InvalidJsonContent() {
    return ApiError(400, "InvalidJSONContent", 1200, "The body is not a JSON object");
}

ApiError ApiError::ProfaneDisplayName() {
    return ApiError(400, "ProfaneDisplayName", 1234, "The display name is not allowed");
}

ApiError ApiError::UserNotFriend() {
    return ApiError(400, "UserNotFriend", 1272, "The user is not on the friend list");
}

ApiError ApiError::BodyTooLarge() {
    // Shares its name and number with InvalidParams; only the status 413 and the message tell them
    // apart. The size in the text is written by hand and does not follow MAX_BODY_BYTES.
    return ApiError(413, "InvalidParams", 1000, "The request body is larger than 64 KiB");
}

ThrottledError::ThrottledError(int retryAfterSeconds)
    : ApiError(429, "APIClientRequestRateLimitExceeded", 1199,
               "The client has exceeded the maximum API request rate and is being throttled"),
      retryAfterSeconds_(retryAfterSeconds) {}

} // namespace Zintra::Server
