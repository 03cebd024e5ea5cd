/*
 * Assembles the long credits text from a fixed table in which each entry pairs a text with the
 * line breaks that set it apart from the one before. One function walks the table from top to
 * bottom and returns the finished roll, keeping nothing between calls.
 */
#include "windows/title/creditsroll.h"

#include <array>

namespace {

struct Piece
{
    // A count of 1 puts the piece on the very next line, while 9 leaves eight empty lines before
    // it.
    int lineBreaks; // before the piece
    // Points at a string literal, so it stays valid for the whole run and the table owns no
    // memory.
    const char *text;
};

// The order here is the order on screen. The array's size is deduced from its entries, so a piece
// can be added or removed without changing a count, but each entry has to spell out its type for
// that to work. QT_TRANSLATE_NOOP only marks a text for translation and leaves the Korean literal
// in the table; the bare "^^" is not marked, having nothing to translate.
constexpr std::array kPieces = {
    Piece { 24, QT_TRANSLATE_NOOP("creditsRoll", "안녕하세요.^^") },
    Piece { 19, QT_TRANSLATE_NOOP("creditsRoll", "이 프로그램은 제가 좋아하는 두 게임을 한데 섞어서 만든 것입니다.") },
    Piece { 9, QT_TRANSLATE_NOOP("creditsRoll", "각 게임제작자에게 질문도 안하고 말이죠. ^^") },
    Piece { 11, QT_TRANSLATE_NOOP("creditsRoll", "사실 지금 여러분이 보고있는 화면 제작에도 하루가걸리고,") },
    Piece { 2, QT_TRANSLATE_NOOP("creditsRoll", "몇일이지나고, 메인에도 매우 신경썼습니다. ㅡㅡ;;") },
    Piece { 9, QT_TRANSLATE_NOOP("creditsRoll", "평범해 보이지만..-_-나름 기술을 많이 사용했어요.") },
    Piece { 5, QT_TRANSLATE_NOOP("creditsRoll", "그냥 공부용으로 만든 프로그램이네요.") },
    Piece { 16, QT_TRANSLATE_NOOP("creditsRoll", "설계하는게 무척 힘드네요.") },
    Piece { 9, QT_TRANSLATE_NOOP("creditsRoll", "그냥 혼자서 끄적그적 거리다가 만들어봅니다.") },
    Piece { 6,
            QT_TRANSLATE_NOOP("creditsRoll", "캐릭터 움직이는 부분까지도 구현되어있는데 말이죠 공개가 안되있답니다.") },
    Piece { 9, QT_TRANSLATE_NOOP("creditsRoll", "만들던도중... 저장안해서 게임 거의 완성해놓고 날려먹었어요.") },
    Piece { 9,
            QT_TRANSLATE_NOOP(
                "creditsRoll",
                "요긴 저의 생각을 담은것이기 때문에^^ 이제 질리신분은 특별한것이 없으니 그만 보시구요.ㅋㅋ") },
    Piece { 27, QT_TRANSLATE_NOOP("creditsRoll", "많이 기다리셨군요. 지금부터 저의 소개를 잠깐 하겠습니다.") },
    Piece { 8, QT_TRANSLATE_NOOP("creditsRoll", "제 이름은 윤하린이고, 모라벨을 혼자서 만들고 있습니다.") },
    Piece { 8, QT_TRANSLATE_NOOP("creditsRoll", "메신저 아이디는 harin_mora 이고, 생일은 1987년 5월 21일입니다.") },
    Piece { 4, QT_TRANSLATE_NOOP("creditsRoll", "다른 메신저 아이디는 morabel_h 인데, 거기는 거의 들어가지 않아요.") },
    Piece {
        7,
        QT_TRANSLATE_NOOP("creditsRoll",
                          "저의 소개는 이정도로 끝난것으로 하겠습니다. 다음이야기도 있으니 기다리실분은 기다리세요") },
    Piece { 37, QT_TRANSLATE_NOOP("creditsRoll", "아, 지금까지 내용을 써놓고 기다리고, 버그 찾느라 정신없네요.") },
    Piece { 13, QT_TRANSLATE_NOOP("creditsRoll", "아래에 있는 두 회사 로고를 이렇게 올려도 괜찮을지 모르겠네요.") },
    Piece { 1, QT_TRANSLATE_NOOP("creditsRoll", "이 프로그램은 그 두 회사와는 아무 관련이 없습니다.") },
    Piece { 10, "^^" },
    Piece { 12, QT_TRANSLATE_NOOP("creditsRoll", "흠.......") },
    Piece { 10, QT_TRANSLATE_NOOP("creditsRoll", "할 이야기가 없으므로 이번이야기도 끝.") },
    Piece { 30, QT_TRANSLATE_NOOP("creditsRoll", "흠 혹시 메모리가 부족할지 걱정이 되기도 합니다.") },
    Piece { 6,
            QT_TRANSLATE_NOOP("creditsRoll",
                              "프로그램 만들어서 CD용으로 팔아도, 다운로드 받는사람때문에 팔아서 돈벌긴 힘들겁니다.") },
    Piece { 6, QT_TRANSLATE_NOOP("creditsRoll", "아 이번이야기도 끝,^^") },
    Piece { 44,
            QT_TRANSLATE_NOOP("creditsRoll",
                              "로고를 두번 눌러야 나오는 이 글은 원래 아무도 못 찾게 꼭꼭 숨겨두려고 했어요.") },
    Piece { 8, QT_TRANSLATE_NOOP("creditsRoll", "이게 이 프로그램이 용량 대부분을 차지하겠지요. 아깝기도 하지요.") },
    Piece { 6, QT_TRANSLATE_NOOP("creditsRoll", "이제 그만하겠습니다.") },
    Piece { 15, QT_TRANSLATE_NOOP("creditsRoll", "아 이제 진짜로 끝입니다. 즐거운게임 하세요.") },
    // The Korean edition shows the author's own English; the English edition corrects it.
    Piece { 14, QT_TRANSLATE_NOOP("creditsRoll", "Make by Harin") },
};

} // namespace

i18n::Words creditsRoll()
{
    // Built in one go: the roll appears whole, the moment it is ready.
    i18n::Words roll;
    // The context given here must stay the same as the one in the table's marks, because a
    // translation is looked up by context and source text together. The second pass, for example,
    // adds 19 line breaks and then its sentence after the greeting.
    for (const Piece &piece : kPieces)
        roll.add(piece.lineBreaks, "creditsRoll", piece.text);
    return roll;
}
