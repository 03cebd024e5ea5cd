/*
 * Spells out as constant data which key or mouse gesture does what, in which places, and under
 * which words the help shows it. Small constexpr builders fill in the rows, so a table entry gives
 * only what sets it apart. The same rows serve the help and the key handling: an image with the
 * keyboard asks keys::actionFor() with its place, and turns Press into a left and RightPress into
 * a right mouse button. The strings are source texts marked for translation, so the reader of a
 * row has to translate them. Nothing here changes after start-up, and callers get a read-only view
 * through table().
 */
#include "keys/keys.h"

#include <QtGlobal>
#include <array>

// The table of every input the game answers, in the order the help lists it: a line of the help joins the
// names of consecutive rows of one part that do the same thing. Adding a key is one row here.
//
// The names and what the inputs do are Korean, translated in the context "keys". Tab, typing and the mouse's
// clicks are handled by Qt and by the controls; they are rows without an action, here to be listed.

namespace keys {
namespace {

using G = Gesture;
using P = Place;
using A = Action;
using S = Section;

constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
// Also needed for Shift+Tab: Qt reports that as Key_Backtab, not Key_Tab, with Shift still down,
// so those rows name both the key and the modifier.
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlDown = Qt::ControlModifier;
// Ctrl and +: on most keyboards + is a shifted key.
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// What the inputs are called.
constexpr const char *kEscape = QT_TRANSLATE_NOOP("keys", "Esc");
// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it as it stands. The
// text and the context "keys" together are what a translation is found by, so rewording one of
// these strings parts it from its existing translations.
constexpr const char *kF1 = QT_TRANSLATE_NOOP("keys", "F1");
constexpr const char *kM = QT_TRANSLATE_NOOP("keys", "M");
constexpr const char *kA = QT_TRANSLATE_NOOP("keys", "A");
constexpr const char *kShiftA = QT_TRANSLATE_NOOP("keys", "Shift+A");
// Shared by two rows, Ctrl with + and Ctrl+Shift with +, since both are the same input to a
// player.
constexpr const char *kCtrlPlus = QT_TRANSLATE_NOOP("keys", "Ctrl++");
// Where + is the shifted = key, this lets Ctrl with that key enlarge the game without Shift.
constexpr const char *kCtrlEquals = QT_TRANSLATE_NOOP("keys", "Ctrl+=");
constexpr const char *kCtrlMinus = QT_TRANSLATE_NOOP("keys", "Ctrl+-");
constexpr const char *kCtrl0 = QT_TRANSLATE_NOOP("keys", "Ctrl+0");
constexpr const char *kTab = QT_TRANSLATE_NOOP("keys", "Tab");
constexpr const char *kShiftTab = QT_TRANSLATE_NOOP("keys", "Shift+Tab");
constexpr const char *kUp = QT_TRANSLATE_NOOP("keys", "위쪽 화살표");
constexpr const char *kDown = QT_TRANSLATE_NOOP("keys", "아래쪽 화살표");
constexpr const char *kPageUp = QT_TRANSLATE_NOOP("keys", "Page Up");
constexpr const char *kPageDown = QT_TRANSLATE_NOOP("keys", "Page Down");
// Qt tells the main Return key (Key_Return) from the keypad's (Key_Enter). Each use of Enter
// therefore takes two rows with this one name, and a change to one belongs in the other too.
constexpr const char *kEnter = QT_TRANSLATE_NOOP("keys", "Enter");
constexpr const char *kSpace = QT_TRANSLATE_NOOP("keys", "Space");
constexpr const char *kCtrl = QT_TRANSLATE_NOOP("keys", "Ctrl");
constexpr const char *kH = QT_TRANSLATE_NOOP("keys", "H");
constexpr const char *kV = QT_TRANSLATE_NOOP("keys", "V");
constexpr const char *kMenuKey = QT_TRANSLATE_NOOP("keys", "메뉴 키");
constexpr const char *kShiftF10 = QT_TRANSLATE_NOOP("keys", "Shift+F10");
constexpr const char *kClick = QT_TRANSLATE_NOOP("keys", "클릭");
constexpr const char *kDrag = QT_TRANSLATE_NOOP("keys", "끌기");
// Pressed or let go, it is the click a player knows.
constexpr const char *kRightClick = QT_TRANSLATE_NOOP("keys", "오른쪽 클릭");
constexpr const char *kMiddleButton = QT_TRANSLATE_NOOP("keys", "가운데 클릭");
constexpr const char *kWheel = QT_TRANSLATE_NOOP("keys", "휠");
constexpr const char *kWheelUp = QT_TRANSLATE_NOOP("keys", "휠 위로");
// The name carries the condition, the row does not: it is a plain WheelDown with the action
// CloseAtBottom, so whoever carries out the action has to check the position.
constexpr const char *kWheelDownAtBottom = QT_TRANSLATE_NOOP("keys", "맨 아래에서 휠 아래로");
constexpr const char *kRedBox = QT_TRANSLATE_NOOP("keys", "빨간 상자");
constexpr const char *kTyping = QT_TRANSLATE_NOOP("keys", "입력");

// What they do.
constexpr const char *kMenu = QT_TRANSLATE_NOOP("keys", "메뉴 열기와 닫기 (타이틀 화면과 이야기 화면)");
// The places named in this text are those of kHelpWindows; change the two together.
constexpr const char *kHelp = QT_TRANSLATE_NOOP("keys", "도움말 (타이틀, 새로운게임, 이야기 화면)");
// The remark about the text box holds because the row is made with letter(). The same goes for
// kAccessibility, through typedKey(), and kSelfVoicing; with key() in their place the words would
// no longer fit.
constexpr const char *kMute = QT_TRANSLATE_NOOP("keys", "소리 끄기와 켜기 (입력 칸에서는 M이 입력됨)");
constexpr const char *kAccessibility = QT_TRANSLATE_NOOP("keys", "접근성 (입력 칸에서는 A가 입력됨)");
constexpr const char *kSelfVoicing = QT_TRANSLATE_NOOP("keys", "음성 읽기 켜기와 끄기 (입력 칸에서는 V가 입력됨)");
constexpr const char *kLarger = QT_TRANSLATE_NOOP("keys", "게임을 크게");
constexpr const char *kSmaller = QT_TRANSLATE_NOOP("keys", "게임을 작게");
constexpr const char *kActualSize = QT_TRANSLATE_NOOP("keys", "게임을 원래 크기로");
constexpr const char *kPanelMove = QT_TRANSLATE_NOOP("keys", "메뉴와 환경설정에서 항목 사이 이동");
constexpr const char *kPanelChoose = QT_TRANSLATE_NOOP("keys", "메뉴의 항목 고르기");
constexpr const char *kTitleChoose = QT_TRANSLATE_NOOP("keys", "메뉴 고르기");
constexpr const char *kTitleMove = QT_TRANSLATE_NOOP("keys", "메뉴 사이 이동");
constexpr const char *kCardMove = QT_TRANSLATE_NOOP("keys", "만든이 카드 옮기기 (어느 버튼으로나)");
constexpr const char *kCardAway = QT_TRANSLATE_NOOP("keys", "만든이 카드 치우기");
constexpr const char *kFormMove = QT_TRANSLATE_NOOP("keys", "아이디 칸, 뒤로가기, 시작하기 사이 이동");
constexpr const char *kFormStart = QT_TRANSLATE_NOOP("keys", "아이디 칸에서 시작하기");
constexpr const char *kNext = QT_TRANSLATE_NOOP("keys", "다음 대사");
constexpr const char *kHistory = QT_TRANSLATE_NOOP("keys", "대사록 열기");
constexpr const char *kScroll = QT_TRANSLATE_NOOP("keys", "대사록 넘기기");
// Esc is named in the text and has no row of its own beside this one: the first row of the table
// already covers P::History through kBack.
constexpr const char *kClose = QT_TRANSLATE_NOOP("keys", "대사록 닫기 (Esc, 오른쪽 클릭도)");
constexpr const char *kSkip
    = QT_TRANSLATE_NOOP("keys", "누르고 있는 동안 건너뛰기 (이미 본 대사만, 환경설정에서 바꿀 수 있음)");
constexpr const char *kAuto = QT_TRANSLATE_NOOP("keys", "자동 진행 켜기와 끄기");
constexpr const char *kHidePanel = QT_TRANSLATE_NOOP("keys", "대화창 숨기기 (아무 키나 클릭으로 다시 보기)");
constexpr const char *kItemPanel = QT_TRANSLATE_NOOP("keys", "아이템 창 옮기기, 닫기 (인트로 화면)");
constexpr const char *kSpellWindow = QT_TRANSLATE_NOOP("keys", "마법 사용 창 열기 (시티 화면)");
constexpr const char *kCast = QT_TRANSLATE_NOOP("keys", "주문을 입력해 마법 쓰기");

// Where.
constexpr Places kBack = Places(P::Title) | kStory | P::Panel | P::History | P::HelpText;
constexpr Places kHelpWindows = Places(P::Title) | P::NewGame | kStory;
// Rows with these places stand in the Title section but hold on the new-game form as well, so its
// buttons are pressed by Enter and Space without rows in the NewGame section.
constexpr Places kButtons = Places(P::Title) | P::NewGame; // the click areas that are buttons

// A key pressed; one held; a letter, and a key with a modifier, that a text box types when it has the keyboard;
// what the mouse does.
constexpr Row key(S section, int key, Qt::KeyboardModifiers down, const char *name, Places where, const char *what,
                  A action)
{
    // The fields are filled by position. Of the two bools, the first says that a text box types
    // the key, the second that the key acts while held. Swapping them would still compile, so
    // check the order in all the builders when Row changes.
    return { section, G::Key, key, down, name, where, false, false, what, action };
}
constexpr Row held(S section, int key, Qt::KeyboardModifiers down, const char *name, Places where, const char *what,
                   A action)
{
    // The second bool is set here, and only Ctrl for skipping uses it.
    return { section, G::Key, key, down, name, where, false, true, what, action };
}
constexpr Row letter(S section, int key, const char *name, Places where, const char *what, A action)
{
    // The modifiers are fixed to none, which keeps A (auto-advance) apart from Shift+A
    // (accessibility). Space on the title and new-game buttons is made this way too, because the
    // ID box needs it as a character; in the story it is an ordinary key().
    return { section, G::Key, key, kPlain, name, where, true, false, what, action };
}
constexpr Row typedKey(S section, int key, Qt::KeyboardModifiers down, const char *name, Places where, const char *what,
                       A action)
{
    // Like letter(), but with a modifier of the caller's choice: Shift+A still types a capital A
    // in a text box.
    return { section, G::Key, key, down, name, where, true, false, what, action };
}
constexpr Row mouse(S section, G gesture, const char *name, Places where, const char *what, A action = A::None)
{
    // Key 0 and no modifiers, as a gesture has no key. Without an action the row is only listed.
    // The wheel rows for the history and the middle button do pass one, while the right click in
    // the city has none and its key counterparts, the menu key and Shift+F10, carry RightPress.
    return { section, gesture, 0, kPlain, name, where, false, false, what, action };
}
// The row's key, and the desktop's own key for the same thing.
constexpr Row standard(Row row, QKeySequence::StandardKey key)
{
    // The row comes in by value, so this changes a copy, which is then returned. That lets the
    // call wrap any builder inside the table. Of the three rows for enlarging, only the first has
    // the standard key.
    row.standard = key;
    return row;
}

// The array's length is deduced from the rows, so adding one needs no count. A key may stand in
// several rows, told apart by place: Up is Previous in a panel, History in the story and None in
// the history, where it is only listed. Page Down has two rows for the history, one to list
// scrolling and one that closes at the bottom. Esc on the title appears twice with the same
// action, so that both parts of the help show it. Keep rows with the same description next to each
// other, or their names end up on separate help lines.
const std::array kTable = {
    key(S::Everywhere, Qt::Key_Escape, kPlain, kEscape, kBack, kMenu, A::Back),
    standard(key(S::Everywhere, Qt::Key_F1, kPlain, kF1, kHelpWindows, kHelp, A::Help), QKeySequence::HelpContents),
    letter(S::Everywhere, Qt::Key_M, kM, kWindows, kMute, A::Mute),
    typedKey(S::Everywhere, Qt::Key_A, kShift, kShiftA, kWindows, kAccessibility, A::Accessibility),
    letter(S::Everywhere, Qt::Key_V, kV, kWindows, kSelfVoicing, A::SelfVoicing),
    standard(key(S::Everywhere, Qt::Key_Plus, kCtrlDown, kCtrlPlus, kWindows, kLarger, A::Larger),
             QKeySequence::ZoomIn),
    key(S::Everywhere, Qt::Key_Plus, kCtrlShift, kCtrlPlus, kWindows, kLarger, A::Larger),
    key(S::Everywhere, Qt::Key_Equal, kCtrlDown, kCtrlEquals, kWindows, kLarger, A::Larger),
    standard(key(S::Everywhere, Qt::Key_Minus, kCtrlDown, kCtrlMinus, kWindows, kSmaller, A::Smaller),
             QKeySequence::ZoomOut),
    key(S::Everywhere, Qt::Key_0, kCtrlDown, kCtrl0, kWindows, kActualSize, A::ActualSize),
    key(S::Everywhere, Qt::Key_Tab, kPlain, kTab, P::Panel, kPanelMove, A::None),
    key(S::Everywhere, Qt::Key_Backtab, kShift, kShiftTab, P::Panel, kPanelMove, A::None),
    key(S::Everywhere, Qt::Key_Up, kPlain, kUp, P::Panel, kPanelMove, A::Previous),
    key(S::Everywhere, Qt::Key_Down, kPlain, kDown, P::Panel, kPanelMove, A::Next),
    key(S::Everywhere, Qt::Key_Return, kPlain, kEnter, P::Panel, kPanelChoose, A::Press),
    key(S::Everywhere, Qt::Key_Enter, kPlain, kEnter, P::Panel, kPanelChoose, A::Press),
    key(S::Everywhere, Qt::Key_Space, kPlain, kSpace, P::Panel, kPanelChoose, A::None),

    mouse(S::Title, G::Click, kClick, kButtons, kTitleChoose),
    key(S::Title, Qt::Key_Return, kPlain, kEnter, kButtons, kTitleChoose, A::Press),
    key(S::Title, Qt::Key_Enter, kPlain, kEnter, kButtons, kTitleChoose, A::Press),
    letter(S::Title, Qt::Key_Space, kSpace, kButtons, kTitleChoose, A::Press),
    key(S::Title, Qt::Key_Tab, kPlain, kTab, P::Title, kTitleMove, A::None),
    key(S::Title, Qt::Key_Backtab, kShift, kShiftTab, P::Title, kTitleMove, A::None),
    mouse(S::Title, G::Drag, kDrag, P::Title, kCardMove),
    mouse(S::Title, G::RightRelease, kRightClick, P::Title, kCardAway),
    key(S::Title, Qt::Key_Escape, kPlain, kEscape, P::Title, kCardAway, A::Back),

    key(S::NewGame, Qt::Key_Tab, kPlain, kTab, P::NewGame, kFormMove, A::None),
    key(S::NewGame, Qt::Key_Backtab, kShift, kShiftTab, P::NewGame, kFormMove, A::None),
    // The ID box's own: Qt tells the window, which presses 시작하기.
    key(S::NewGame, Qt::Key_Return, kPlain, kEnter, P::NewGame, kFormStart, A::None),
    key(S::NewGame, Qt::Key_Enter, kPlain, kEnter, P::NewGame, kFormStart, A::None),

    mouse(S::Story, G::Click, kClick, kStory, kNext),
    key(S::Story, Qt::Key_Return, kPlain, kEnter, kStory, kNext, A::Press),
    key(S::Story, Qt::Key_Enter, kPlain, kEnter, kStory, kNext, A::Press),
    key(S::Story, Qt::Key_Space, kPlain, kSpace, kStory, kNext, A::Press),
    mouse(S::Story, G::WheelUp, kWheelUp, kStory, kHistory, A::History),
    key(S::Story, Qt::Key_PageUp, kPlain, kPageUp, kStory, kHistory, A::History),
    key(S::Story, Qt::Key_Up, kPlain, kUp, kStory, kHistory, A::History),
    mouse(S::Story, G::Wheel, kWheel, P::History, kScroll),
    key(S::Story, Qt::Key_Up, kPlain, kUp, P::History, kScroll, A::None),
    key(S::Story, Qt::Key_Down, kPlain, kDown, P::History, kScroll, A::None),
    key(S::Story, Qt::Key_PageUp, kPlain, kPageUp, P::History, kScroll, A::None),
    key(S::Story, Qt::Key_PageDown, kPlain, kPageDown, P::History, kScroll, A::None),
    mouse(S::Story, G::WheelDown, kWheelDownAtBottom, P::History, kClose, A::CloseAtBottom),
    key(S::Story, Qt::Key_PageDown, kPlain, kPageDown, P::History, kClose, A::CloseAtBottom),
    // Ctrl with another key is a shortcut, never a skip.
    held(S::Story, Qt::Key_Control, Qt::ControlModifier, kCtrl, kStory, kSkip, A::Skip),
    // A alone: Shift+A opens the accessibility section.
    letter(S::Story, Qt::Key_A, kA, kStory, kAuto, A::AutoForward),
    letter(S::Story, Qt::Key_H, kH, kStory, kHidePanel, A::HidePanel),
    mouse(S::Story, G::MiddleButton, kMiddleButton, kStory, kHidePanel, A::HidePanel),
    mouse(S::Story, G::Drag, kDrag, P::Intro, kItemPanel),
    mouse(S::Story, G::CloseBox, kRedBox, P::Intro, kItemPanel),
    mouse(S::Story, G::RightButton, kRightClick, P::City, kSpellWindow),
    key(S::Story, Qt::Key_Menu, kPlain, kMenuKey, P::City, kSpellWindow, A::RightPress),
    key(S::Story, Qt::Key_F10, kShift, kShiftF10, P::City, kSpellWindow, A::RightPress),

    mouse(S::Spell, G::Typing, kTyping, P::Spell, kCast),
};

} // namespace

// The span points into kTable and copies nothing. The table has static storage, so callers may
// keep the span or pointers to its rows.
std::span<const Row> table()
{
    return kTable;
}

} // namespace keys
