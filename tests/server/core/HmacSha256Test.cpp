#include "server/core/HmacSha256.h"

#include <gtest/gtest.h>

using Zintra::Server::HmacSha256;

// Vectors of RFC 4231; each MAC is made twice, as the keyed context must not be used up by a message.
TEST(HmacSha256Test, SignsAsTheStandardSaysAndAgainTheSame) {
    const struct {
        std::string key;
        std::string message;
        const char* mac;
    } cases[] = {
        {"Jefe", "what do ya want for nothing?",
         "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843"},
        {std::string(20, '\x0b'), "Hi There",
         "B0344C61D8DB38535CA8AFCEAF0BF12B881DC200C9833DA726E9376C2E32CFF7"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60E431591EE0B67F0D8A26AACBF5B77F8E0BC6213728C5140546040F0EE37F54"},
    };
    for (const auto& c : cases) {
        const HmacSha256 mac(c.key);
        EXPECT_EQ(mac.Sign(c.message), c.mac) << c.message;
        EXPECT_EQ(mac.Sign(c.message), c.mac) << c.message << ", again";
    }
}
