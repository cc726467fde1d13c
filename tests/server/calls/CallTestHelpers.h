#pragma once

#include "tests/server/support/HttpTestClient.h"

#include <gtest/gtest.h>

#include <string>

namespace ServerTestSupport {

// One call of a table of refused calls, and the error it must get.
struct CallCase {
    const char* operation;
    nlohmann::json body;
    const char* error;
};

// Checks an answer is the error envelope with this HTTP status and error name.
inline void ExpectError(const HttpAnswer& answer, int status, const std::string& error,
                        const std::string& what = "") {
    const auto json = answer.Json();
    EXPECT_EQ(answer.status, status) << what << ": " << answer.body;
    EXPECT_EQ(json.value("code", 0), status) << what;
    EXPECT_EQ(json.value("error", ""), error) << what << ": " << answer.body;
    EXPECT_TRUE(json.contains("errorCode")) << what;
}

} // namespace ServerTestSupport
