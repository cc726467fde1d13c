#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Application;
class Settings;
} // namespace Engine

namespace Orvalis::Utilities {

// A share link to the social network's page for composing a post, opened in the system browser.
// The network's address is the setting SHARE_ADDRESS_SETTING, so a mirror or test server can stand
// in for it.
class TwitterShare {
public:
    static constexpr const char* SHARE_ADDRESS_SETTING = "TwitterShareAddress";
    static constexpr const char* INTENT_PATH = "/intent/tweet";
    static constexpr const char* LANGUAGE = "en";

    // Opens the composing page with postText filled in.
    static void PostToTwitter(Engine::Application& application, const Engine::Settings& settings,
                              std::string_view postText);

    // serviceAddress + "/intent/tweet?text=…&lang=en"; a trailing "/" of the address is dropped.
    [[nodiscard]] static std::string PostAddress(std::string_view serviceAddress, std::string_view postText);
    // Every byte of the UTF-8 text but the unreserved characters (letters, digits, "-._~") as %XX,
    // so a space is "%20" and "é" is "%C3%A9".
    [[nodiscard]] static std::string PercentEncode(std::string_view text);
};

} // namespace Orvalis::Utilities
