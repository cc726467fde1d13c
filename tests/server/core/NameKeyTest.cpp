/*
 * Checks that NameKey folds case beyond ASCII and keeps different names apart, and that IsoTime
 * prints milliseconds since 1970 as UTC.
 */
#include "server/core/NameKey.h"
#include "server/core/IsoTime.h"

#include <gtest/gtest.h>

using namespace Zintra::Server;

TEST(NameKeyTest, NamesEqualWithoutRegardToCaseShareAKey) {
    EXPECT_EQ(NameKey("QuibMaster"), NameKey("quibmaster"));
    EXPECT_EQ(NameKey("\xC3\x84rger"), NameKey("\xC3\xA4rger")) << "Ä and ä";
    EXPECT_EQ(NameKey("\xCE\xA3\xCE\xA9"), NameKey("\xCF\x83\xCF\x89")) << "Greek capitals and small letters";
    EXPECT_NE(NameKey("Ann"), NameKey("Anne"));
    // The literals are split because \xFFB would be read as one hex escape.
    EXPECT_EQ(NameKey("a\xFF"
                      "B"),
              "a\xFF"
              "b")
        << "bytes that are not UTF-8 stay";
}

TEST(IsoTimeTest, WritesUtcWithMilliseconds) {
    EXPECT_EQ(IsoTime(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(IsoTime(1'798'193'045'123), "2026-12-25T10:04:05.123Z");
}
