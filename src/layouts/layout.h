#pragma once

#include <cmath>
#include <cstdint>
#include <span>

// The window layouts as the designers wrote them: positions and sizes in twips, colours as &HBBGGRR
// values, controls listed front to back. The builder turns a WindowLayout into widgets.

namespace layouts {

// 15 twips to the pixel at 96 dpi; Qt's logical pixels are 96-dpi pixels on every screen.
inline constexpr int kTwipsPerPixel = 15;

// Pixels at the game's size now (aids::scale()), and back.
int toPixels(double twips);
double toTwips(double pixels);
// At the designed size.
inline int toDesignedPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Colours: &HBBGGRR, red in the low byte. Values with the high bit set name a colour of the desktop's
// scheme, the way the designers' tool wrote them.
using Colour = std::uint32_t;
inline constexpr Colour kNoColour = 0xFFFFFFFFu; // the kind's default
inline constexpr Colour kWindowBackground = 0x80000005u; // white in the standard scheme
inline constexpr Colour kWindowText = 0x80000008u; // black
inline constexpr Colour kButtonFace = 0x8000000Fu; // the usual grey of dialogs
inline constexpr Colour kButtonText = 0x80000012u; // black

enum class Kind
{
    PictureBox,
    Image,
    Label,
    TextBox,
    Frame,
    Shape,
    Timer,
    MusicPlayer,
    VolumeControl,
    TextBuffer, // a text box the designers placed where it is never seen: kept as plain text, no widget
};

enum class Border
{
    None,
    Single
};
enum class Align
{
    None,
    Top,
    Bottom
}; // picture boxes
enum class TextAlign
{
    Left,
    Centre
}; // labels

struct Font
{
    double points = 9.0;
    bool bold = false;
};

// One row of a layout table. Fields a kind does not use stay at their defaults.
struct Control
{
    const char *name = nullptr;
    Kind kind = Kind::Image;
    const char *container = nullptr; // nullptr: the window itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true; // timers: enabled
    const char *text = nullptr; // label text, text box text, frame caption
    const char *picture = nullptr; // asset identifier
    const char *label = nullptr; // click areas: what the art under them shows; text boxes: what goes in them
                                 // (keyboard and screen readers)
    Colour back = kNoColour;
    Colour fore = kNoColour;
    Font font = {};
    Border border = Border::None;
    Align align = Align::None;
    TextAlign textAlign = TextAlign::Left;
    bool autoSize = false;
    bool multiLine = false;
    int interval = 0; // timers, milliseconds
    int volume = 100; // the volume control's design value
};

enum class Pointer
{
    Default,
    BusyArrow
};

struct Window
{
    const char *name;
    const char *caption;
    int clientWidth; // twips
    int clientHeight;
    const char *background = nullptr; // asset identifier of the background picture
    Colour back = kButtonFace;
    Pointer pointer = Pointer::Default;
    std::span<const Control> controls = {};
};

} // namespace layouts
