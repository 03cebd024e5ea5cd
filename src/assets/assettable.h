#pragma once

#include <array>
#include <string_view>

// Every picture the game draws, by identifier, with its exact pixel size. The layouts are computed from
// these sizes, so a picture of another size would shift what lies behind the hotspots.

namespace assets {

struct PictureInfo
{
    std::string_view id;
    int width;
    int height;
    bool transparent; // only these have see-through pixels
};

inline constexpr std::array kPictures = {
    PictureInfo{"main/background", 640, 480, false},
    PictureInfo{"main/Image1", 125, 115, false},
    PictureInfo{"main/Image3", 298, 228, true},
    PictureInfo{"main/Image4", 131, 51, true},
    PictureInfo{"newform/background", 607, 454, false},
    PictureInfo{"load/background", 640, 464, false},
    PictureInfo{"speaknew/Picture4", 119, 151, false},
    PictureInfo{"speaknew/Image1", 90, 227, false},
    PictureInfo{"speaknew/Image3", 115, 214, false},
    PictureInfo{"speaknew/Image4", 336, 212, false},
    PictureInfo{"newcity/Image1", 170, 45, false},
    PictureInfo{"newcity/Image2", 283, 38, false},
    PictureInfo{"newcity/Image4", 535, 188, false},
    PictureInfo{"newcity/Image5", 535, 188, false},
    PictureInfo{"newcity/Image6", 535, 188, false},
    PictureInfo{"newcity/Image7", 535, 188, false},
};

// The city window's item panel is the intro window's picture.
inline constexpr std::array<std::array<std::string_view, 2>, 1> kAliases = {{{"newcity/Picture4", "speaknew/Picture4"}}};

// The icon has two images; both are stored, the window system picks one.
inline constexpr std::string_view kIconId = "app/icon";
inline constexpr std::array kIconSizes = {32, 16};

} // namespace assets
