/*
 * Builds the two tables of steps that drive the story windows; nothing is drawn, played or saved
 * here. Each table is made on the first call of its function and handed out by reference, so every
 * caller reads the same constant object. A StoryWindow is given one through its Story and passes
 * it to its Dialogue, which is asked for one step per click or per automatic advance. Within a
 * step the actions take effect in the order written, so moving an entry changes what the player
 * sees or hears first.
 */
#include "story/script.h"

#include <QtGlobal>

// The intro with the guide 나오, and the city story, step by step as the player clicks through them. Their
// words are marked for translation in the context "story", where the dialogue looks them up.

namespace story {

// The steps run from 2 to 9 without a gap. Things put on screen carry over from one step to a
// later one: Image3 appears at the end of step 4 and is moved in step 5, and Picture4 appears in
// step 7 and stays through step 8 until step 9 hides it. A change to one of these steps therefore
// has to be checked against its neighbours.
const Script &introScript()
{
    // Loop amounts apply once per pass, so totals are passes times amount. Step 4 makes 18 passes
    // of 0.03 s, about 0.54 s of waiting, and shifts Image1 by 18 * -50 = -900. Step 5 brings it
    // back by 28 * 30 = 840. In step 9, Picture3 gains 45 in height as its top moves by -45, so
    // its bottom edge stays put over all 31 passes. The moves must stand between loop() and
    // endLoop().
    static const Script script = {
        { 2,
          { set(QT_TRANSLATE_NOOP("story", "이 모라벨 세계는 도하린에 의해 제작 되었습니다.")),
            append(QT_TRANSLATE_NOOP("story", "자세한 이야기는 도하린의님 집에 가시면 아실거에요.")),
            append(QT_TRANSLATE_NOOP("story", "전 도하린님의 심부름을 받고 온것이구요..")) } },
        { 3, { set(QT_TRANSLATE_NOOP("story", "우선 {name}님을 새내기 시티로 보내드리겠습니다.")) } },
        { 4,
          { speaker("{name}"), set(QT_TRANSLATE_NOOP("story", "새내기 시티가 뭐죠?")), showWindow(), loop(18, 0.03),
            moveLeft("Image1", -50), endLoop(), show("Image3") } },
        { 5,
          { speaker(QT_TRANSLATE_NOOP("story", "<나오>")),
            set(QT_TRANSLATE_NOOP("story", "아, 새내기시티는 초보들이 모라벨 생활을 할수 있도록")),
            append(QT_TRANSLATE_NOOP("story", "돕는 곳이며, 친구들도 많아 만나기 좋은 곳 입니다.")), showWindow(),
            loop(28, 0.03), moveLeft("Image3", 50), showInLoop("Image4"), moveLeft("Image4", -150),
            moveLeft("Image1", 30), endLoop(), wait(0.8),
            append(QT_TRANSLATE_NOOP("story", "지금 보이는곳이 새내기 시티랍니다.")) } },
        { 6, { speaker("{name}"), set(QT_TRANSLATE_NOOP("story", "아. 돈이 없는데 어떻게 하죠?")) } },
        { 7,
          { show("Picture4"), effect("\\res\\sound\\change.wav"), speaker(QT_TRANSLATE_NOOP("story", "<나오>")),
            set(QT_TRANSLATE_NOOP("story", "제가 모라벨의 화폐인 5만삥을 드립니다. ")),
            append(QT_TRANSLATE_NOOP("story", "직업을 통해 돈은 버실수 있습니다.")),
            append(QT_TRANSLATE_NOOP("story", "또한 돈으로 할 수 있는게 많습니다.")),
            effect("\\res\\sound\\money.wav") } },
        { 8,
          { speaker(QT_TRANSLATE_NOOP("story", "<나오>")),
            set(QT_TRANSLATE_NOOP("story", "즐거운 여행 하시구요. 언젠가 제가 필요하면 찾아가겠습니다.")),
            append(QT_TRANSLATE_NOOP("story", "그리고 저는 도하린님 집에 많이 있으니 놀러 오세요.")),
            append(QT_TRANSLATE_NOOP("story", "도하린님의 집은 삐에로시티 리치빌 입니다.")) } },
        { 9,
          { hide("Picture4"), speaker(QT_TRANSLATE_NOOP("story", "<나오>")),
            set(QT_TRANSLATE_NOOP("story", "이제부터 10년후 새내기시티에서 기본과정을 마무리한뒤")),
            append(QT_TRANSLATE_NOOP("story", "세상으로 나올것 입니다.^^ 그럼 안녕히 계세요.")), showWindow(),
            loop(31, 0.05), growHeight("Picture2", 45), growHeight("Picture3", 45), moveTop("Picture3", -45),
            endLoop() } },
    };
    // Story keeps the script as a reference, so the table has to outlive the call; a local without
    // static would leave that reference dangling.
    return script;
}

// The steps run from 2 to 26 without a gap. An append("") after the text still adds its line
// break: step 3 has two lines of text and an empty third.
const Script &cityScript()
{
    // Not marked for translation, since it holds only the placeholder and its brackets. The
    // intro's tag for the player has no brackets.
    constexpr const char *player = "<{name}>";
    // The mark sits on the literal itself, where the translation tools find it; speaker(guard)
    // then passes the same Korean text on as the lookup key. Rewording it here without updating
    // the translations makes the lookup fall back to the Korean.
    constexpr const char *guard = QT_TRANSLATE_NOOP("story", "<아파트경비:루파>");
    // Tags steps 13 and 15 only. Once the player has guessed who the buyer is, the same figure
    // speaks under the next tag, from step 17 on.
    constexpr const char *buyer = QT_TRANSLATE_NOOP("story", "<물건사는사람>");
    // These four pointers are locals, yet the static table may keep copies of them, because the
    // string literals they point to last as long as the program.
    constexpr const char *maker = QT_TRANSLATE_NOOP("story", "<도하린>");
    // A fadeOut() leaves the window at opacity 0, so steps 6, 10 and 12 each bring it back with
    // fadeIn() before they end, and show the new picture in between, while nothing can be seen.
    // Step 12 also steps the volume by -5 per pass, changes the music, then steps it by 5.
    // Picture4 is shown in step 19, hidden in 23 and shown again in 25 with new label texts. Step
    // 26 writes "move" before its lines, so the record is set before the closing words appear.
    static const Script script = {
        { 2,
          { speaker(player), set(QT_TRANSLATE_NOOP("story", "이제야 일을 끝냈군. 철광석 가격은 왜이렇게 싸지=_=.")),
            append(QT_TRANSLATE_NOOP("story", "좀 비싸게 팔아야 이득이 남는데.. 내일은 쇼팽시티가서")),
            append(QT_TRANSLATE_NOOP("story", "철광석 좀 팔고 와야겠다.ㅎ")) } },
        { 3,
          { speaker(player), set(QT_TRANSLATE_NOOP("story", "나도 마법을 배우고 싶다.")),
            append(QT_TRANSLATE_NOOP("story", "돈으로 마법도 배워야지.")), append("") } },
        { 4,
          { speaker(player), set(QT_TRANSLATE_NOOP("story", "이 동네에는 「엘리트:마법학원」이 있다.")),
            append(QT_TRANSLATE_NOOP("story", "그곳은 갑부집 아들들만 다닌다구 한다.ㅎ")), append("") } },
        { 5,
          { speaker(player), set(QT_TRANSLATE_NOOP("story", "오늘은 피곤해서 집에가서 잠자야겠다.")),
            append(QT_TRANSLATE_NOOP("story", "돈벌면 엘리트 마법학원을 다녀야지 ㅎ")), append("") } },
        { 6,
          { fadeOut(), speaker(guard), set(QT_TRANSLATE_NOOP("story", "{name}니마. 집값 내셔야져!")),
            append(QT_TRANSLATE_NOOP("story", "제가 넘 착해서 3일 더 기간 드리겠어영!")),
            append(QT_TRANSLATE_NOOP("story", "내지 않으시면 쫒아낼줄알ㅇ ㅏ ㅎㅎ")), show("Image5"), fadeIn(),
            effect("\\res\\sound\\change.wav") } },
        { 7,
          { effect("\\res\\sound\\cry1.wav"), speaker(player),
            set(QT_TRANSLATE_NOOP("story", "네.. 철광석 팔아서 갚도록 할께요..ㅠㅠ.")) } },
        { 8,
          { speaker(guard), set(QT_TRANSLATE_NOOP("story", "즐. 밀린돈이 얼마나 많은지 아십니까?")),
            append(QT_TRANSLATE_NOOP("story", "밀린 아파트세가 이자까지해서 60만원이 되거덩")), append("") } },
        { 9,
          { effect("\\res\\sound\\cry2.wav"), speaker(player),
            set(QT_TRANSLATE_NOOP("story", "잉. 내 패션을 보구 말해")) } },
        { 10,
          { fadeOut(), speaker(player), effect("\\res\\sound\\cry1.wav"),
            set(QT_TRANSLATE_NOOP("story", "이방과 이별해야된다니 넘 슬프네...")),
            append(QT_TRANSLATE_NOOP("story", "내일 다른집 하나 구해봐야겠어ㅎ.")), append(""), showWindow(),
            show("Image6"), fadeIn() } },
        { 11, { speaker(player), set(QT_TRANSLATE_NOOP("story", "얼렁 잠자고 내일 생각하지 모,,")), append("") } },
        { 12,
          { fadeOut(-5), changeMusic("\\res\\music\\sp.mid"), speaker(player),
            set(QT_TRANSLATE_NOOP("story", "철광석 팔아요!! 철광석 사세요!!")),
            append(QT_TRANSLATE_NOOP("story", "철광석 100개에 40만원!! 매우 싸여.")),
            append(QT_TRANSLATE_NOOP("story", "님들아 사세여.")), showWindow(), show("Image7"), fadeIn(5) } },
        // The buyer's sudden textbook English, a surprise in the Korean game: the English edition has him switch
        // to textbook French instead.
        { 13,
          { speaker(buyer), set(QT_TRANSLATE_NOOP("story", "What's your name?")),
            append(QT_TRANSLATE_NOOP("story", "My name is abc.")), append("") } },
        { 14, { speaker(player), set(QT_TRANSLATE_NOOP("story", "혹시, 도하린님 이세요?")) } },
        { 15,
          { speaker(buyer), effect("\\res\\sound\\harina.wav"), set(QT_TRANSLATE_NOOP("story", "어떻게 아셨어요?")),
            append("") } },
        { 16,
          { speaker(player), set(QT_TRANSLATE_NOOP("story", "정신나간 짓을 하길래 도하린님인지 알았어요.")),
            append(QT_TRANSLATE_NOOP("story", "신문에서 정신병원에 자주 드나드신다고 들엇거든여.")), append("") } },
        { 17,
          { effect("\\res\\sound\\harina.wav"), speaker(maker),
            set(QT_TRANSLATE_NOOP("story", "아네; ㅡㅡ;; ^^;;")) } },
        { 18,
          { speaker(maker), set(QT_TRANSLATE_NOOP("story", "오.. 집값을 못내셨군요. 전 척 보면 압니다! ^^;")),
            append(QT_TRANSLATE_NOOP("story", "흠. 그럼 제가 집값을 내 드리겠습니다.")), append("") } },
        { 19,
          { show("Picture4"), effect("\\res\\sound\\money.wav"), speaker(maker),
            set(QT_TRANSLATE_NOOP("story", "그리고 집값은 웨이터 시켜서 보내드리겠구요..")),
            append(QT_TRANSLATE_NOOP("story", "그 철광석도 살게요^^")), append("") } },
        { 20,
          { effect("\\res\\sound\\cry1.wav"), speaker(player),
            set(QT_TRANSLATE_NOOP("story", "정말로 감사해요 흑흑ㅠㅠㅠ")) } },
        { 21,
          { speaker(maker), set(QT_TRANSLATE_NOOP("story", "시간 나시면 언제 놀러오세요~^^")),
            append(QT_TRANSLATE_NOOP("story", "전 집을 수리해야되는 관계로.. 그럼 안녕히계세요~")) } },
        { 22,
          { speaker(player),
            set(QT_TRANSLATE_NOOP("story", "앗! 도하린님 죄송한데요. 저희집으로 소환시켜 주시면 안될까요?")) } },
        { 23,
          { hide("Picture4"), speaker(maker), set(QT_TRANSLATE_NOOP("story", "현재 제가 소환할 힘이 지금 없어서;; ")),
            append(QT_TRANSLATE_NOOP("story", "아! 마법책 한권을 드리겠습니다.")) } },
        { 24,
          { speaker(maker), set(QT_TRANSLATE_NOOP("story", "이 책은 순간이동에 관한 책이에요.")),
            append(QT_TRANSLATE_NOOP("story", "순간이동 마법은 말 그대로 순간이동 하는 마법입니다.")),
            append(QT_TRANSLATE_NOOP("story", "순간이동의 좌표가 다르니 배우시면 됩니다.")) } },
        { 25,
          { show("Picture4"), setText("Label4", QT_TRANSLATE_NOOP("story", "순간이동마법권")),
            setText("Label1",
                    QT_TRANSLATE_NOOP("story",
                                      "이제 모라벨의 고급 마법인 순간이동 마법권한을 받게 되었습니다. 축하드립니다^^")),
            speaker(maker), set(QT_TRANSLATE_NOOP("story", "아이템 받으셨나요?")),
            append(QT_TRANSLATE_NOOP("story", "마법을 사용하시려면 현재 대화창의 오른쪽을 누르시면 됩니다.")) } },
        { 26,
          { save("move", "1"), speaker(maker), set(QT_TRANSLATE_NOOP("story", "현재 {name}님 방에가시려면")),
            append(QT_TRANSLATE_NOOP("story", "순간 {name}방갈로 라고 하시면 됩니다.")),
            append(QT_TRANSLATE_NOOP("story", "이제 사용해보시구요~ 이제 이별해야겠네요.")) } },
    };
    return script;
}

} // namespace story
