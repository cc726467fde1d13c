/*
 * Joins the configured address, a fixed path and the encoded text into a link and hands it to the
 * application to open. Building the link has no side effects, so it can be checked without a
 * browser.
 */
#include "library/util/TwitterShare.h"

#include "engine/Settings.h"
#include "engine/app/Application.h"

namespace Orvalis::Utilities {

namespace {
bool IsUnreserved(unsigned char c) {
    // Plain ASCII ranges are used because isalnum depends on the C locale and could let other
    // bytes through.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}
} // namespace

void TwitterShare::PostToTwitter(Engine::Application& application, const Engine::Settings& settings,
                                 std::string_view postText) {
    application.OpenURL(PostAddress(settings.GetString(SHARE_ADDRESS_SETTING), postText));
}

std::string TwitterShare::PostAddress(std::string_view serviceAddress, std::string_view postText) {
    while (!serviceAddress.empty() && serviceAddress.back() == '/') {
        serviceAddress.remove_suffix(1);
    }
    // Encoding keeps the text inside its own parameter: "a&b" is sent as "a%26b" and can't start a
    // new one.
    return std::string(serviceAddress) + INTENT_PATH + "?text=" + PercentEncode(postText) +
           "&lang=" + LANGUAGE;
}

std::string TwitterShare::PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char each : text) {
        // char may be signed; without the cast a byte such as 0xC3 would be negative and index
        // outside HEX.
        const auto c = static_cast<unsigned char>(each);
        if (IsUnreserved(c)) {
            encoded += each;
        } else {
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace Orvalis::Utilities
