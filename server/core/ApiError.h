/*
 * Carries a failed call's status, protocol name, number and details as an exception from where the
 * failure is found up to the router. The message lives in the runtime_error base and is read with
 * what(). Catch these errors by reference: a copy into ApiError would lose the ThrottledError part
 * that Envelope::Failure looks for.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zintra::Server {

// A call's failure as the protocol names it. Calls throw it; the router turns it into the error envelope.
class ApiError : public std::runtime_error {
public:
    using Details = std::map<std::string, std::vector<std::string>>;

    // The router calls this directly for its 500 answer, which has no factory below.
    ApiError(int httpStatus, std::string name, int number, const std::string& message, Details details = {});

    [[nodiscard]] int HttpStatus() const { return httpStatus_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int Number() const { return number_; }
    [[nodiscard]] const Details& ErrorDetails() const { return details_; }

    static ApiError InvalidParams(const std::string& field, const std::string& problem);
    static ApiError AccountNotFound();
    static ApiError InvalidTitleId();
    static ApiError NameNotAvailable();
    static ApiError NotAuthenticated();
    static ApiError NotAuthorized();
    static ApiError InvalidSessionTicket();
    static ApiError ServiceUnavailable(const std::string& message);
    static ApiError InvalidApiEndpoint();
    static ApiError InvalidContentType();
    static ApiError UsersAlreadyFriends();
    static ApiError StatisticNotFound(const std::string& name);
    static ApiError InvalidJsonContent();
    static ApiError ProfaneDisplayName();
    static ApiError UserNotFriend();
    static ApiError BodyTooLarge();

private:
    int httpStatus_;
    std::string name_;
    int number_;
    // Problems listed by field name; when empty, the envelope leaves "errorDetails" out.
    Details details_;
};

// The throttled answer carries how long to wait.
class ThrottledError : public ApiError {
public:
    explicit ThrottledError(int retryAfterSeconds);
    [[nodiscard]] int RetryAfterSeconds() const { return retryAfterSeconds_; }

private:
    // In seconds; sent both in the body and as the Retry-After header.
    int retryAfterSeconds_;
};

} // namespace Zintra::Server
