/*
 * Turns a failed backend call into log text, and gives failures that carry no backend answer the
 * same shape as those that do.
 */
#include "library/online/PlayFabError.h"

namespace Orvalis::Cloud::PlayfabIntegration {

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ErrorMessage + " (" + ErrorName + " " + std::to_string(static_cast<int>(Error)) +
                         ", HTTP " + std::to_string(HttpCode) + ")";
    // The map is sorted, so fields come in name order; a field "Name" with texts "a" and "b" adds
    // the line "Name: a b".
    for (const auto& [field, texts] : ErrorDetails) {
        report += "\n" + field + ":";
        for (const std::string& text : texts) {
            report += " " + text;
        }
    }
    return report;
}

PlayFabError PlayFabError::ServiceUnavailable(std::string message) {
    PlayFabError error;
    error.HttpCode = 503;
    error.HttpStatus = "ServiceUnavailable";
    error.Error = PlayFabErrorCode::ServiceUnavailable;
    error.ErrorName = "ServiceUnavailable";
    error.ErrorMessage = std::move(message);
    return error;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
