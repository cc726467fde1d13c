/*
 * Sorts a transport reply into a result or an error through a chain of checks, each relying on the
 * one before: an answer arrived, it is a JSON object, it has a whole-number code, and that code is
 * 200. Read returns at the first check that fails. Only a code other than 200 leads to ReadError,
 * which collects the backend's own error fields.
 */
#include "library/online/ResponseEnvelope.h"

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {

using Json = nlohmann::json;

// The type check comes before get, which would throw on a value that is not a string; such a value
// gives the fallback, as a missing key does.
std::string TextOr(const Json& object, const char* key, std::string fallback) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

std::map<std::string, std::vector<std::string>> ReadDetails(const Json& envelope) {
    std::map<std::string, std::vector<std::string>> details;
    auto found = envelope.find("errorDetails");
    if (found == envelope.end() || !found->is_object()) {
        return details;
    }
    for (const auto& [field, texts] : found->items()) {
        // Creates the entry before looking at the texts, so a field with unusable content is still
        // listed. {"Name": "too short", "Age": 5} gives one text for Name and an empty list for
        // Age.
        auto& list = details[field];
        if (texts.is_array()) {
            for (const Json& text : texts) {
                if (text.is_string()) {
                    list.push_back(text.get<std::string>());
                }
            }
        } else if (texts.is_string()) {
            list.push_back(texts.get<std::string>());
        }
    }
    return details;
}

PlayFabError ReadError(const Json& envelope, int code) {
    auto number = envelope.find("errorCode");
    // Without a whole error number there is nothing to put in Error, so the answer counts as an
    // unavailable service.
    if (number == envelope.end() || !number->is_number_integer()) {
        return PlayFabError::ServiceUnavailable("The backend answered " + std::to_string(code) +
                                                " without an error number");
    }
    PlayFabError error;
    error.HttpCode = code;
    error.HttpStatus = TextOr(envelope, "status", "");
    error.Error = static_cast<PlayFabErrorCode>(number->get<int>());
    error.ErrorName = TextOr(envelope, "error", "");
    error.ErrorMessage = TextOr(envelope, "errorMessage", "");
    error.ErrorDetails = ReadDetails(envelope);
    auto retry = envelope.find("retryAfterSeconds");
    if (retry != envelope.end() && retry->is_number_integer()) {
        error.RetryAfterSeconds = retry->get<int>();
    }
    return error;
}

} // namespace

ResponseEnvelope::Outcome ResponseEnvelope::Read(const TransportReply& reply) {
    if (reply.failure) {
        return PlayFabError::ServiceUnavailable("No answer from the backend: " + *reply.failure);
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check catches.
    Json envelope = Json::parse(reply.body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        return PlayFabError::ServiceUnavailable("The backend's answer (HTTP " +
                                                std::to_string(reply.httpStatus) + ") is not JSON");
    }
    auto code = envelope.find("code");
    if (code == envelope.end() || !code->is_number_integer()) {
        return PlayFabError::ServiceUnavailable("The backend's answer (HTTP " +
                                                std::to_string(reply.httpStatus) + ") has no envelope");
    }
    int status = code->get<int>();
    // With HTTP status 200 and a body code of 400, this branch is taken and 400 becomes the
    // error's HttpCode.
    if (status != 200) {
        return ReadError(envelope, status);
    }
    auto data = envelope.find("data");
    if (data == envelope.end() || !data->is_object()) {
        return PlayFabError::ServiceUnavailable("The backend's answer has no result");
    }
    // Moves the result out of the local envelope, which is about to be destroyed, and so avoids
    // copying a large answer.
    return std::move(*data);
}

} // namespace Orvalis::Cloud::PlayfabIntegration
