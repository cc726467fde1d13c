/*
 * Checks how a raw backend reply becomes either JSON data or a PlayFabError. Each test hands
 * ResponseEnvelope::Read an HTTP status, a body and an optional failure text, then looks at which
 * alternative of the returned variant is held. A well-formed envelope is judged by its own code
 * field, and a success yields just the inner data object. Whatever cannot be read as an envelope
 * collapses into one ServiceUnavailable error, so callers have a single case to handle.
 */
#include "library/online/ResponseEnvelope.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Cloud::PlayfabIntegration::PlayFabError;
using Orvalis::Cloud::PlayfabIntegration::PlayFabErrorCode;
using Orvalis::Cloud::PlayfabIntegration::ResponseEnvelope;
using Orvalis::Cloud::PlayfabIntegration::TransportReply;

TEST(ResponseEnvelopeTest, ASuccessGivesItsData) {
    auto outcome = ResponseEnvelope::Read({200, R"({"code":200,"status":"OK","data":{"Created":true}})", {}});
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(outcome));
    EXPECT_EQ(std::get<nlohmann::json>(outcome), nlohmann::json({{"Created", true}}));
}

TEST(ResponseEnvelopeTest, AnErrorCarriesEverythingTheBackendSaid) {
    auto outcome =
        ResponseEnvelope::Read({400,
                                R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,
             "errorMessage":"Invalid input parameters","errorDetails":{"DisplayName":["too short","too odd"]}})",
                                {}});
    ASSERT_TRUE(std::holds_alternative<PlayFabError>(outcome));
    const auto& error = std::get<PlayFabError>(outcome);
    EXPECT_EQ(error.HttpCode, 400);
    EXPECT_EQ(error.HttpStatus, "BadRequest");
    EXPECT_EQ(error.Error, PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(error.ErrorName, "InvalidParams");
    EXPECT_EQ(error.ErrorMessage, "Invalid input parameters");
    EXPECT_EQ(error.ErrorDetails.at("DisplayName"), (std::vector<std::string>{"too short", "too odd"}));
    // The report joins the message, the error name with its number, and the HTTP code, then gives
    // a line for the field with its messages separated by spaces.
    EXPECT_EQ(error.GenerateErrorReport(),
              "Invalid input parameters (InvalidParams 1000, HTTP 400)\nDisplayName: too short too odd");
}

TEST(ResponseEnvelopeTest, TheCodeInTheEnvelopeDecidesNotTheHttpStatus) {
    // Transport status 200 wraps an envelope code of 429. Trusting the status would hand a
    // rate-limit refusal to the caller as data and lose the 8 seconds it asks to wait.
    auto reportedAsSuccess =
        ResponseEnvelope::Read({200,
                                R"({"code":429,"status":"TooManyRequests","retryAfterSeconds":8,
                  "error":"APIClientRequestRateLimitExceeded","errorCode":1199,"errorMessage":"slow down"})",
                                {}});
    ASSERT_TRUE(std::holds_alternative<PlayFabError>(reportedAsSuccess));
    EXPECT_EQ(std::get<PlayFabError>(reportedAsSuccess).Error,
              PlayFabErrorCode::APIClientRequestRateLimitExceeded);
    EXPECT_EQ(std::get<PlayFabError>(reportedAsSuccess).RetryAfterSeconds, 8);
}

// Everything that is not an envelope is a transient failure, so the login keeps retrying.
TEST(ResponseEnvelopeTest, AnythingButAnEnvelopeIsServiceUnavailable) {
    // The first two replies have status 0 and a failure text, as no HTTP answer arrived. The
    // others did get an answer, but its body breaks one rule of the envelope.
    const std::vector<std::pair<std::string, TransportReply>> cases = {
        {"no connection", {0, "", std::string("Couldn't connect to server")}},
        {"timeout", {0, "", std::string("Timeout was reached")}},
        {"html error page", {502, "<html>Bad gateway</html>", {}}},
        {"empty body", {200, "", {}}},
        {"truncated JSON", {200, R"({"code":200,"data":{)", {}}},
        {"a list", {200, "[1,2]", {}}},
        {"no code", {200, R"({"data":{}})", {}}},
        {"code as text", {200, R"({"code":"200","data":{}})", {}}},
        {"success without data", {200, R"({"code":200,"status":"OK"})", {}}},
        {"data not an object", {200, R"({"code":200,"data":5})", {}}},
        {"error without number", {500, R"({"code":500,"error":"Boom"})", {}}},
    };
    for (const auto& [what, reply] : cases) {
        auto outcome = ResponseEnvelope::Read(reply);
        ASSERT_TRUE(std::holds_alternative<PlayFabError>(outcome)) << what;
        const auto& error = std::get<PlayFabError>(outcome);
        EXPECT_EQ(error.Error, PlayFabErrorCode::ServiceUnavailable) << what;
        // The code is 503 whatever the reply's own status was, so even the replies that came with
        // 200 or 502 report the same error.
        EXPECT_EQ(error.HttpCode, 503) << what;
        EXPECT_EQ(error.ErrorName, "ServiceUnavailable") << what;
        EXPECT_FALSE(error.ErrorMessage.empty()) << what;
    }
}

} // namespace
