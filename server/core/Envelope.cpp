/*
 * Wraps a call's result or its error into the JSON answer sent to the client. Success accepts a
 * document or ready-made text and must give both the same envelope; Failure adds the optional
 * fields only when the error has them. The ordered JSON type keeps the fields in the order they
 * are inserted.
 */
#include "server/core/Envelope.h"

#include <string>
#include <string_view>

namespace Zintra::Server {

namespace {

constexpr const char* CONTENT_TYPE = "application/json; charset=utf-8";

Response JsonResponse(int status, const nlohmann::ordered_json& body) {
    Response response;
    response.status = status;
    response.headers.emplace("Content-Type", CONTENT_TYPE);
    // Stored text is valid UTF-8 (requests are parsed as JSON); a stray invalid byte becomes U+FFFD rather
    // than failing the answer.
    response.body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return response;
}

} // namespace

Response Envelope::Success(CallResult data) {
    if (auto* document = std::get_if<nlohmann::ordered_json>(&data)) {
        return JsonResponse(200, {{"code", 200}, {"status", "OK"}, {"data", std::move(*document)}});
    }
    // The text is pasted in without being parsed, so it must already be one complete JSON value.
    // This prefix repeats the fields of the document branch above; change both together.
    constexpr std::string_view START = R"({"code":200,"status":"OK","data":)";
    const std::string& text = std::get<JsonText>(data).text;
    Response response;
    response.headers.emplace("Content-Type", CONTENT_TYPE);
    response.body.reserve(START.size() + text.size() + 1);
    response.body += START;
    response.body += text;
    response.body += '}';
    return response;
}

Response Envelope::Failure(const ApiError& error, bool reportAsSuccess) {
    nlohmann::ordered_json body = {{"code", error.HttpStatus()}, {"status", StatusText(error.HttpStatus())}};
    // Finds the wait through the error's real type, which works because the error arrives by
    // reference.
    const auto* throttled = dynamic_cast<const ThrottledError*>(&error);
    if (throttled != nullptr) {
        body["retryAfterSeconds"] = throttled->RetryAfterSeconds();
    }
    body["error"] = error.Name();
    body["errorCode"] = error.Number();
    body["errorMessage"] = error.what();
    if (!error.ErrorDetails().empty()) {
        body["errorDetails"] = error.ErrorDetails();
    }
    // Only the HTTP status changes: a reported 400 goes out as 200 while "code" in the body stays
    // 400.
    Response response = JsonResponse(reportAsSuccess ? 200 : error.HttpStatus(), body);
    if (throttled != nullptr) {
        response.headers.emplace("Retry-After", std::to_string(throttled->RetryAfterSeconds()));
    }
    return response;
}

const char* Envelope::StatusText(int httpStatus) {
    switch (httpStatus) {
    case 200:
        return "OK";
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "NotFound";
    case 413:
        return "RequestEntityTooLarge";
    case 429:
        return "TooManyRequests";
    case 503:
        return "ServiceUnavailable";
    // Covers 500 and every status not listed, so a new status needs its own case.
    default:
        return "InternalServerError";
    }
}

} // namespace Zintra::Server
