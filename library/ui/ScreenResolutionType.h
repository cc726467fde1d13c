#pragma once

namespace Orvalis::UserInterface::PanelSystem {

// Ids of the screen-resolution variants of panel elements. A variant child's name carries the
// keyword followed by the id it is made for, e.g. "LogoMULTRESPORT_IPHONEX".
struct ScreenResolutionType {
    static constexpr const char* PORTRAIT_HD = "PORT_HD";
    static constexpr const char* LANDSCAPE_HD = "LAND_HD";
    static constexpr const char* PORTRAIT_IPAD2_MINI = "PORT_IPAD2MINI";
    static constexpr const char* LANDSCAPE_IPAD2_MINI = "LAND_IPAD2MINI";
    static constexpr const char* PORTRAIT_IPHONEX = "PORT_IPHONEX";
    static constexpr const char* LANDSCAPE_IPHONEX = "LAND_IPHONEX";
    static constexpr const char* PORTRAIT_DEFAULT = PORTRAIT_HD;
    static constexpr const char* LANDSCAPE_DEFAULT = LANDSCAPE_HD;
    static constexpr const char* MULTIPLE_RESOLUTION_KEYWORD_IDENTIFIER = "MULTRES";
    static constexpr const char* SCREEN_ORIENTATION_PORTRAIT = "PORT";
    static constexpr const char* SCREEN_ORIENTATION_LANDSCAPE = "LAND";
};

} // namespace Orvalis::UserInterface::PanelSystem
