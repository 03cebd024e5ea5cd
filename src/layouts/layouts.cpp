/*
 * Holds six windows as constant data: each control table is an array of rows, and each Window
 * bundles one table with its caption, client size and background. A row's container names another
 * row of the same table, and its position then counts from inside that container. The order of
 * rows is the stacking order, so moving a row can change what covers what and which click area
 * gets the mouse. Code elsewhere reaches the data through the accessors at the end, as the tables
 * and windows sit in an unnamed namespace.
 */
#include "layouts/layouts.h"

#include <array>

// Each table lists a window's controls front to back, in twips, exactly as the designers laid them out.

namespace layouts {
namespace {

// For text smaller than the 9-point regular font a row has when it names none.
constexpr Font kSmall = {8.25, false};
constexpr Font kBold = {9.0, true};
// The digits read blue, green, red. These four colours read the same either way, but one with
// unequal red and blue must be written in that order. White also stays distinct from kNoColour,
// which has the top byte set as well.
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kDarkGrey = 0x404040;
constexpr Colour kGrey = 0x808080;

// Shared by Label3 of the intro and Label1 of the city, so an edit changes the text in both
// windows.
constexpr const char *kMoneyDescription = "모라벨의 화폐단위인 돈입니다이 돈은 모라벨에서 유용하게 사용할수 있습니다.";

// The rows a_exit to a_new have no picture: they are click areas over Image1, which is listed last
// and so lies behind them. Neighbours overlap a little: a_load ends at 5025 + 390 = 5415 while
// a_maker starts at 5385, and those 30 twips, 2 pixels, go to a_maker as the earlier row. TmrWait
// is enabled yet does not tick, because a Timer with interval 0 stays stopped until it is given
// another. Image3 is larger than Picture1, which clips it.
const std::array kTitleControls = {
    Control{.name = "TmrWait", .kind = Kind::Timer, .visible = true, .interval = 0},
    Control{.name = "Timer1", .kind = Kind::Timer, .visible = false, .interval = 100},
    Control{.name = "Picture1", .kind = Kind::PictureBox, .left = 360, .top = 2040, .width = 4185, .height = 2745,
            .visible = false, .back = kWhite, .border = Border::Single},
    Control{.name = "Image3", .kind = Kind::Image, .container = "Picture1", .left = 0, .top = 0, .width = 4470,
            .height = 3420, .picture = "main/Image3"},
    Control{.name = "music", .kind = Kind::MusicPlayer},
    Control{.name = "Picture2", .kind = Kind::PictureBox, .left = 360, .top = 2040, .width = 9105, .height = 4305,
            .visible = false, .back = kWhite},
    Control{.name = "stage", .kind = Kind::Label, .container = "Picture2", .left = 2160, .top = 120, .width = 5115,
            .height = 180, .text = "텍스트내용 불러오는중. 이게 없으니 프로그램이 꺼져버리네요.", .fore = kWhite,
            .textAlign = TextAlign::Centre, .autoSize = true},
    Control{.name = "Image7", .kind = Kind::Image, .left = 360, .top = 120, .width = 3495, .height = 1815},
    Control{.name = "VolumeControl1", .kind = Kind::VolumeControl, .volume = 100},
    Control{.name = "Image4", .kind = Kind::Image, .left = 4200, .top = 6360, .width = 1965, .height = 765,
            .picture = "main/Image4"},
    Control{.name = "a_exit", .kind = Kind::Image, .left = 4200, .top = 5760, .width = 1620, .height = 405, .label = "게임나가기"},
    Control{.name = "a_maker", .kind = Kind::Image, .left = 4230, .top = 5385, .width = 1575, .height = 390, .label = "만든이소개"},
    Control{.name = "a_load", .kind = Kind::Image, .left = 4230, .top = 5025, .width = 1575, .height = 390, .label = "게임불러오기"},
    Control{.name = "a_new", .kind = Kind::Image, .left = 4200, .top = 4560, .width = 1575, .height = 435, .label = "새로운게임"},
    Control{.name = "Image1", .kind = Kind::Image, .left = 4080, .top = 4560, .width = 1875, .height = 1725,
            .picture = "main/Image1"},
};

// Image2 and Image1 have no picture and no control behind them, so what they name is in the
// window's background picture. They share the strip from 7440 to 7455, one pixel wide, which goes
// to Image2 as the row in front. Label1 sizes itself, so its 60 by 165 gives way to the measure of
// whatever text it holds.
const std::array kNewGameControls = {
    Control{.name = "Frame1", .kind = Kind::Frame, .left = 5160, .top = 1440, .width = 3495, .height = 1935,
            .text = "Frame1", .back = kWindowBackground},
    Control{.name = "Label1", .kind = Kind::Label, .container = "Frame1", .left = 0, .top = 0, .width = 60,
            .height = 165, .text = "", .font = kSmall, .autoSize = true},
    Control{.name = "Text1", .kind = Kind::TextBox, .left = 5940, .top = 855, .width = 1815, .height = 270,
            .text = "", .back = kWhite, .font = kSmall},
    Control{.name = "TmrWait", .kind = Kind::Timer, .visible = true, .interval = 0},
    Control{.name = "music", .kind = Kind::MusicPlayer},
    Control{.name = "Image2", .kind = Kind::Image, .left = 7440, .top = 5400, .width = 1215, .height = 375, .label = "시작하기"},
    Control{.name = "Image1", .kind = Kind::Image, .left = 6120, .top = 5400, .width = 1335, .height = 375, .label = "뒤로가기"},
    Control{.name = "VolumeControl1", .kind = Kind::VolumeControl, .volume = 100},
};

// Text1, Text2 and Text3 start at 7080, 150 twips below the window's client height of 6930, so
// they lie outside what the player sees. loadbar is 2000 twips wide, which is 133.3 pixels: Placed
// keeps the 2000 and rounds only the geometry, so a bar widened in small steps does not drift.
// Timer5, rool and complete are enabled from the start, while Timer1 and Timer2 wait to be
// enabled.
const std::array kLoadingControls = {
    Control{.name = "Timer5", .kind = Kind::Timer, .visible = true, .interval = 1},
    Control{.name = "Timer2", .kind = Kind::Timer, .visible = false, .interval = 2},
    Control{.name = "Text3", .kind = Kind::TextBox, .left = 6720, .top = 7080, .width = 1575, .height = 1095,
            .text = "Text1", .back = kWindowBackground, .fore = kWindowText, .border = Border::Single,
            .multiLine = true},
    Control{.name = "Text2", .kind = Kind::TextBox, .left = 2400, .top = 7080, .width = 4215, .height = 1095,
            .text = "Text1", .back = kWindowBackground, .fore = kWindowText, .border = Border::Single,
            .multiLine = true},
    Control{.name = "Text1", .kind = Kind::TextBox, .left = 120, .top = 7080, .width = 2175, .height = 1095,
            .text = "Text1", .back = kWindowBackground, .fore = kWindowText, .border = Border::Single,
            .multiLine = true},
    Control{.name = "Timer1", .kind = Kind::Timer, .visible = false, .interval = 1},
    Control{.name = "rool", .kind = Kind::Timer, .visible = true, .interval = 100},
    Control{.name = "complete", .kind = Kind::Timer, .visible = true, .interval = 500},
    Control{.name = "TmrWait", .kind = Kind::Timer, .visible = true, .interval = 0},
    Control{.name = "music", .kind = Kind::MusicPlayer},
    Control{.name = "loadtext", .kind = Kind::Label, .left = 225, .top = 6405, .width = 2775, .height = 255,
            .text = "저장파일불러오는중", .fore = kWhite},
    Control{.name = "loadbar", .kind = Kind::Shape, .left = 195, .top = 6645, .width = 2000, .height = 135,
            .back = 0xFFC0FF},
    Control{.name = "VolumeControl1", .kind = Kind::VolumeControl, .volume = 5},
};

// In Picture4 the small Image5 comes before Image6, which fills the box; the other way round
// Image6 would take the presses meant for Image5. In Picture1 the pictureless Image2 lies over
// both labels, so a press anywhere on the text reaches it. The black bars Picture2 and Picture3
// follow Picture1 and precede the figures: the text box covers the lower bar, and the bars cover
// the figures, such as the top 915 - 840 = 75 twips of Image4.
const std::array kIntroControls = {
    Control{.name = "Picture4", .kind = Kind::PictureBox, .left = 4440, .top = 1320, .width = 1815, .height = 2295,
            .visible = false, .picture = "speaknew/Picture4", .back = kWindowBackground, .border = Border::Single},
    Control{.name = "Image5", .kind = Kind::Image, .container = "Picture4", .left = 1440, .top = 120, .width = 255,
            .height = 255},
    Control{.name = "Image6", .kind = Kind::Image, .container = "Picture4", .left = 0, .top = 0, .width = 1815,
            .height = 2295},
    Control{.name = "Label4", .kind = Kind::Label, .container = "Picture4", .left = 210, .top = 570, .width = 855,
            .height = 255, .text = "5만삥", .fore = kDarkGrey, .font = kBold},
    Control{.name = "Label3", .kind = Kind::Label, .container = "Picture4", .left = 240, .top = 840, .width = 1335,
            .height = 1215, .text = kMoneyDescription, .fore = kGrey, .font = kSmall},
    Control{.name = "Picture1", .kind = Kind::PictureBox, .left = 360, .top = 3360, .width = 6015, .height = 1215,
            .back = kWindowBackground, .border = Border::Single},
    Control{.name = "Image2", .kind = Kind::Image, .container = "Picture1", .left = 0, .top = 0, .width = 6015,
            .height = 1215, .label = "대화"},
    Control{.name = "Label2", .kind = Kind::Label, .container = "Picture1", .left = 240, .top = 360, .width = 5655,
            .height = 735, .text = "안녕하세요. 모라벨의 세계에 오신것을 환영합니다.", .fore = kBlack},
    Control{.name = "Label1", .kind = Kind::Label, .container = "Picture1", .left = 120, .top = 120, .width = 1935,
            .height = 255, .text = "<나오>", .font = kBold},
    Control{.name = "Picture3", .kind = Kind::PictureBox, .left = 0, .top = 3795, .width = 6660, .height = 975,
            .back = kBlack, .align = Align::Bottom},
    Control{.name = "Picture2", .kind = Kind::PictureBox, .left = 0, .top = 0, .width = 6660, .height = 915,
            .back = kBlack, .align = Align::Top},
    Control{.name = "texts", .kind = Kind::Label, .container = "Picture2", .left = 0, .top = 0, .width = 855,
            .height = 255, .text = "1"},
    Control{.name = "TmrWait", .kind = Kind::Timer, .visible = true, .interval = 0},
    Control{.name = "music", .kind = Kind::MusicPlayer},
    Control{.name = "Image4", .kind = Kind::Image, .left = 6000, .top = 840, .width = 5040, .height = 3180,
            .visible = false, .picture = "speaknew/Image4"},
    Control{.name = "Image3", .kind = Kind::Image, .left = 5160, .top = 1560, .width = 1725, .height = 3210,
            .visible = false, .picture = "speaknew/Image3"},
    Control{.name = "Image1", .kind = Kind::Image, .left = 720, .top = 1080, .width = 1350, .height = 3405,
            .picture = "speaknew/Image1"},
    Control{.name = "VolumeControl1", .kind = Kind::VolumeControl, .volume = 100},
};

// Image4 to Image7 are 8025 twips wide in a window of 6705, so they reach past its right edge;
// from 960 to 3780 they fit between the bars, which end at 915 and begin at 3945. The label texts
// is not inside Picture2 here, unlike in the intro, but listed after it at the same corner, so the
// opaque bar hides it. Image3 covers both labels of Picture1 and takes the presses on them.
const std::array kCityControls = {
    Control{.name = "Picture4", .kind = Kind::PictureBox, .left = 4320, .top = 1440, .width = 1815, .height = 2295,
            .visible = false, .picture = "newcity/Picture4", .back = kWindowBackground, .border = Border::Single},
    Control{.name = "Label1", .kind = Kind::Label, .container = "Picture4", .left = 240, .top = 840, .width = 1335,
            .height = 1215, .text = kMoneyDescription, .fore = kGrey, .font = kSmall},
    Control{.name = "Label4", .kind = Kind::Label, .container = "Picture4", .left = 210, .top = 570, .width = 1455,
            .height = 255, .text = "40만삥", .fore = kDarkGrey, .font = kBold},
    Control{.name = "Image9", .kind = Kind::Image, .container = "Picture4", .left = 0, .top = 0, .width = 1815,
            .height = 2295},
    Control{.name = "Image8", .kind = Kind::Image, .container = "Picture4", .left = 1440, .top = 120, .width = 255,
            .height = 255},
    Control{.name = "Picture1", .kind = Kind::PictureBox, .left = 360, .top = 3480, .width = 6015, .height = 1215,
            .visible = false, .back = kWindowBackground, .border = Border::Single},
    Control{.name = "Image3", .kind = Kind::Image, .container = "Picture1", .left = 0, .top = 0, .width = 6015,
            .height = 1215, .label = "대화"},
    Control{.name = "Label2", .kind = Kind::Label, .container = "Picture1", .left = 120, .top = 120, .width = 3255,
            .height = 255, .text = "<나오>", .font = kBold},
    Control{.name = "Label3", .kind = Kind::Label, .container = "Picture1", .left = 240, .top = 360, .width = 5655,
            .height = 735, .text = "dffwfwf", .fore = kBlack},
    Control{.name = "Picture3", .kind = Kind::PictureBox, .left = 0, .top = 3945, .width = 6705, .height = 975,
            .back = kBlack, .align = Align::Bottom},
    Control{.name = "Picture2", .kind = Kind::PictureBox, .left = 0, .top = 0, .width = 6705, .height = 915,
            .back = kBlack, .align = Align::Top},
    Control{.name = "TmrWait", .kind = Kind::Timer, .visible = true, .interval = 0},
    Control{.name = "music", .kind = Kind::MusicPlayer},
    Control{.name = "Image7", .kind = Kind::Image, .left = 0, .top = 960, .width = 8025, .height = 2820,
            .visible = false, .picture = "newcity/Image7"},
    Control{.name = "Image6", .kind = Kind::Image, .left = -120, .top = 960, .width = 8025, .height = 2820,
            .visible = false, .picture = "newcity/Image6"},
    Control{.name = "Image5", .kind = Kind::Image, .left = -120, .top = 960, .width = 8025, .height = 2820,
            .visible = false, .picture = "newcity/Image5"},
    Control{.name = "texts", .kind = Kind::Label, .left = 0, .top = 0, .width = 495, .height = 135, .text = "1"},
    Control{.name = "Image4", .kind = Kind::Image, .left = -90, .top = 960, .width = 8025, .height = 2820,
            .visible = false, .picture = "newcity/Image4"},
    Control{.name = "VolumeControl1", .kind = Kind::VolumeControl, .volume = 100},
    Control{.name = "Image2", .kind = Kind::Image, .left = 1320, .top = 1800, .width = 4245, .height = 570,
            .visible = false, .picture = "newcity/Image2"},
    Control{.name = "Image1", .kind = Kind::Image, .left = 720, .top = 1080, .width = 2550, .height = 675,
            .picture = "newcity/Image1"},
};

// Text1 ends at 120 + 270 = 390 and Frame1 starts at 480, so the two do not overlap and their
// order does not affect what is seen. Label1 does not size itself: its text wraps at 3855 twips,
// 257 pixels at the designed size.
const std::array kSpellControls = {
    Control{.name = "Frame1", .kind = Kind::Frame, .left = 120, .top = 480, .width = 4095, .height = 1095,
            .text = "마법설명", .border = Border::Single},
    Control{.name = "Label1", .kind = Kind::Label, .container = "Frame1", .left = 120, .top = 240, .width = 3855,
            .height = 735, .text = "마법설명이 여기에 보입니다.", .font = kSmall},
    Control{.name = "Timer1", .kind = Kind::Timer, .visible = true, .interval = 800},
    Control{.name = "Text1", .kind = Kind::TextBox, .left = 120, .top = 120, .width = 4095, .height = 270,
            .text = "", .back = kWindowBackground, .fore = kWindowText, .border = Border::Single},
};

// Client sizes are in twips too: 9570 by 7185 is 638 by 479 pixels at the designed size. The
// controls field is a span that points at the table without copying it, so the table must live as
// long as the window; both are static here.
const Window kTitle{.name = "main", .caption = "모라벨 - Morabel Velunor", .clientWidth = 9570, .clientHeight = 7185,
                    .background = "main/background", .controls = kTitleControls};
const Window kNewGame{.name = "newform", .caption = "모라벨 - 새로운게임", .clientWidth = 9090, .clientHeight = 6780,
                      .background = "newform/background", .controls = kNewGameControls};
// A client height above 7080 would bring the tops of the three text boxes into view.
const Window kLoading{.name = "load", .caption = "모라벨 벨루노르", .clientWidth = 8415, .clientHeight = 6930,
                      .background = "load/background", .pointer = Pointer::BusyArrow, .controls = kLoadingControls};
// Without a background picture the white is what shows behind the controls. The height also places
// the bottom bar, since PictureBox::constrain() works it out from the parent: 4770 - 975 = 3795,
// the top its row gives. Change one and the other should follow.
const Window kIntro{.name = "speaknew", .caption = "새로운게임", .clientWidth = 6660, .clientHeight = 4770,
                    .back = kWhite, .controls = kIntroControls};
// The same sum holds here: 4920 - 975 = 3945, the top of Picture3.
const Window kCity{.name = "newcity", .caption = "모라벨 벨루노르", .clientWidth = 6705, .clientHeight = 4920,
                   .back = kBlack, .controls = kCityControls};
// Names no colour, so it takes the default of Window::back, kButtonFace.
const Window kSpell{.name = "magic", .caption = "마법사용", .clientWidth = 4350, .clientHeight = 1680,
                    .controls = kSpellControls};

} // namespace

// The references point at constants that last for the whole run, so a caller may keep one and need
// not copy the Window.
const Window &title() { return kTitle; }
const Window &newGame() { return kNewGame; }
const Window &loading() { return kLoading; }
const Window &intro() { return kIntro; }
const Window &city() { return kCity; }
const Window &spell() { return kSpell; }

} // namespace layouts
