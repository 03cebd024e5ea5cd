<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ko_KR">
<context>
    <name>AccessibilityPanel</name>
    <message>
        <source>고대비를 켰습니다.</source>
        <translation>High contrast is on.</translation>
    </message>
    <message>
        <source>고대비를 껐습니다.</source>
        <translation>High contrast is off.</translation>
    </message>
    <message>
        <source>글꼴: 읽기 쉬운 글꼴</source>
        <translation>Font: Plain</translation>
    </message>
    <message>
        <source>글꼴: OpenDyslexic</source>
        <translation>Font: OpenDyslexic</translation>
    </message>
    <message>
        <source>글꼴: 게임 글꼴</source>
        <translation>Font: Original</translation>
    </message>
    <message>
        <source>접근성</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>고대비 (글자를 검은 바탕에 흰색으로)</source>
        <translation>High contrast (white text on black)</translation>
    </message>
    <message>
        <source>글꼴</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>게임 글꼴</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>읽기 쉬운 글꼴</source>
        <translation>Plain</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>크기: %1%</source>
        <translation>Size: %1%</translation>
    </message>
    <message>
        <source>크기</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>음성 읽기를 켰습니다.</source>
        <translation>Self-voicing is on.</translation>
    </message>
    <message>
        <source>음성 읽기를 껐습니다.</source>
        <translation>Self-voicing is off.</translation>
    </message>
    <message>
        <source>소리 자막을 켰습니다.</source>
        <translation>Sound captions are on.</translation>
    </message>
    <message>
        <source>소리 자막을 껐습니다.</source>
        <translation>Sound captions are off.</translation>
    </message>
    <message>
        <source>음성 읽기 (게임이 스스로 읽어 줍니다, V)</source>
        <translation>Self-voicing (the game reads aloud, V)</translation>
    </message>
    <message>
        <source>읽는 동안 음악 줄이기 (dB)</source>
        <translation>Lower music by (dB)</translation>
    </message>
    <message>
        <source>소리 자막 (효과음과 음악이 바뀔 때 글로 보여 줍니다)</source>
        <translation>Sound captions</translation>
    </message>
    <message>
        <source>모노 오디오를 켰습니다.</source>
        <translation>Mono audio is on.</translation>
    </message>
    <message>
        <source>모노 오디오를 껐습니다.</source>
        <translation>Mono audio is off.</translation>
    </message>
    <message>
        <source>클릭해도 자동 진행이 계속됩니다.</source>
        <translation>Clicking no longer stops auto-forward.</translation>
    </message>
    <message>
        <source>클릭하면 자동 진행이 멈춥니다.</source>
        <translation>Clicking stops auto-forward.</translation>
    </message>
    <message>
        <source>그림에 그려진 글자(타이틀 화면의 메뉴, 만든이 카드)는 바뀌지 않습니다.</source>
        <translation>Lettering in the pictures (the title menu and the credits card) does not change.</translation>
    </message>
    <message>
        <source>읽기 속도</source>
        <translation>Speech rate</translation>
    </message>
    <message>
        <source>읽기 음량</source>
        <translation>Speech volume</translation>
    </message>
    <message>
        <source>모노 오디오 (두 귀에 같은 소리)</source>
        <translation>Mono audio</translation>
    </message>
    <message>
        <source>자동 진행 중에 클릭해도 자동 진행 계속하기</source>
        <translation>Keep auto-forward on when clicking</translation>
    </message>
</context>
<context>
    <name>CityWindow</name>
    <message>
        <source>마법 사용 창은 %1나 %2으로 엽니다.</source>
        <extracomment>%1 and %2 are the keys that open the spell window (the Menu key, Shift+F10), as the help names them.</extracomment>
        <translation>Press the %1 or %2 to open the spell window.</translation>
    </message>
</context>
<context>
    <name>GameMenu</name>
    <message>
        <source>메뉴</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>계속하기</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>대사록</source>
        <translation>History</translation>
    </message>
    <message>
        <source>환경설정</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>도움말</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>접근성</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>자동 진행</source>
        <translation>Auto-forward</translation>
    </message>
</context>
<context>
    <name>HelpPanel</name>
    <message>
        <source>도움말</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>대사록</source>
        <translation>History</translation>
    </message>
</context>
<context>
    <name>IntroWindow</name>
    <message>
        <source>이제부터 모라벨에 관한 정보를 알려 드리겠습니다.</source>
        <translation>Let me tell you a little about Morabel.</translation>
    </message>
    <message>
        <source>다음글을 보시려면 클릭해 주세요.</source>
        <translation>Please click to continue.</translation>
    </message>
</context>
<context>
    <name>LoadingWindow</name>
    <message>
        <source>캐릭터카드 로드중</source>
        <translation>Loading character cards</translation>
    </message>
    <message>
        <source>NPC캐릭터로드중</source>
        <translation>Loading NPCs</translation>
    </message>
    <message>
        <source>애니매이션캐릭터로드중</source>
        <translation>Loading animated characters</translation>
    </message>
    <message>
        <source>캐릭터압축중</source>
        <translation>Compressing characters</translation>
    </message>
    <message>
        <source>기본인터페이스 로드중</source>
        <translation>Loading basic interface</translation>
    </message>
    <message>
        <source>버그 삭제</source>
        <translation>Squashing bugs</translation>
    </message>
    <message>
        <source>기본텍스트로드중</source>
        <translation>Loading basic text</translation>
    </message>
    <message>
        <source>게임파일내용꺼내오는중</source>
        <translation>Unpacking game files</translation>
    </message>
    <message>
        <source>파일암호화</source>
        <translation>Encrypting files</translation>
    </message>
    <message>
        <source>게임정보 마무리중</source>
        <translation>Finalizing game info</translation>
    </message>
    <message>
        <source>다 불러오면 게임이 저절로 이어집니다.</source>
        <extracomment>Told to screen readers as the loading window opens, after its first caption.</extracomment>
        <translation>The game will continue on its own once everything has loaded.</translation>
    </message>
</context>
<context>
    <name>NewGameWindow</name>
    <message>
        <source>이전데이터/아이디 초기화중</source>
        <translation>Resetting old data and ID</translation>
    </message>
    <message>
        <source>이름설정중</source>
        <translation>Setting ID</translation>
    </message>
    <message>
        <source>아이템 제거중</source>
        <translation>Removing items</translation>
    </message>
    <message>
        <source>스테이지 설정중</source>
        <translation>Setting up stage</translation>
    </message>
    <message>
        <source>아이디가 공백입니다. 아이디를 써주세요!</source>
        <translation>Your ID is blank. Please type an ID!</translation>
    </message>
    <message>
        <source>아이디를 입력하고 %1를 누르면 게임이 시작됩니다.</source>
        <extracomment>%1 is the key that starts the game from the ID box (Enter), as the help names it.</extracomment>
        <translation>Type an ID and press %1 to start the game.</translation>
    </message>
</context>
<context>
    <name>PreferencesPanel</name>
    <message>
        <source>환경설정</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>배경음악 음량</source>
        <translation>Music volume</translation>
    </message>
    <message>
        <source>효과음 음량</source>
        <translation>Sound effects volume</translation>
    </message>
    <message>
        <source>소리 끄기 (M)</source>
        <translation>Mute (M)</translation>
    </message>
    <message>
        <source>읽지 않은 대사도 건너뛰기</source>
        <translation>Skip unread lines too</translation>
    </message>
    <message>
        <source>언어</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>자동</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>언어: 데스크톱을 따름</source>
        <translation>Language: same as the desktop</translation>
    </message>
    <message>
        <source>한국어</source>
        <translatorcomment>What screen readers say for the choice that reads 한국어; the choice itself shows each language in its own words.</translatorcomment>
        <translation>Korean</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>닫기</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>접근성</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>자동 진행 속도</source>
        <translation>Auto-forward speed</translation>
    </message>
</context>
<context>
    <name>SpellWindow</name>
    <message>
        <source>순간</source>
        <extracomment>The spell&apos;s first word: typing it shows the spell. The spell&apos;s words begin with it and a space.</extracomment>
        <translatorcomment>The spell is Blink ... Bungalow: the first word, the player&apos;s ID, the last word.</translatorcomment>
        <translation>Blink</translation>
    </message>
    <message>
        <source>순간 {name}방갈로</source>
        <extracomment>The spell&apos;s words: the first word, a space, the player&apos;s ID where {name} stands, a last word. The city teaches them in these very words.</extracomment>
        <translation>Blink {name} Bungalow</translation>
    </message>
    <message>
        <source>순간이동마법</source>
        <translation>Teleport</translation>
    </message>
    <message>
        <source>이 마법은 순간이동을 하는 마법 입니다. </source>
        <translation>This spell teleports you. </translation>
    </message>
    <message>
        <source>방으로 이동중 입니다.</source>
        <translation>Moving to your room.</translation>
    </message>
    <message>
        <source>배운 주문을 입력하세요.</source>
        <translation>Type the spell you learned.</translation>
    </message>
</context>
<context>
    <name>StoryWindow</name>
    <message>
        <source>%1나 %2를 누르면 이야기가 이어집니다.</source>
        <extracomment>%1 and %2 are the keys that go on (Enter, Space), as the help names them.</extracomment>
        <translation>Press %1 or %2 to continue.</translation>
    </message>
    <message>
        <source>%1나 %2를 누르면 이야기가 이어집니다. %3나 %4을 누르면 마법 사용 창이 열립니다.</source>
        <extracomment>%1 and %2 are the keys that go on (Enter, Space), %3 and %4 the keys that open the spell window (the Menu key, Shift+F10), as the help names them.</extracomment>
        <translation>Press %1 or %2 to continue. Press the %3 or %4 to open the spell window.</translation>
    </message>
</context>
<context>
    <name>TitleWindow</name>
    <message>
        <source>%1으로 메뉴를 고르고 %2를 누르세요. %3을 누르면 도움말이 열립니다.</source>
        <extracomment>%1 moves through the menu (Tab), %2 chooses (Enter), %3 opens the help (F1), as the help names them.</extracomment>
        <translation>Use %1 to move through the menu and %2 to choose. Press %3 for help.</translation>
    </message>
</context>
<context>
    <name>captions</name>
    <message>
        <source>[반짝이는 마법 소리]</source>
        <translation>[magical shimmer]</translation>
    </message>
    <message>
        <source>[동전 짤랑이는 소리]</source>
        <translation>[coins jingling]</translation>
    </message>
    <message>
        <source>[엉엉 우는 소리]</source>
        <translation>[loud sobbing]</translation>
    </message>
    <message>
        <source>[훌쩍훌쩍 우는 소리]</source>
        <translation>[sniffling and whimpering]</translation>
    </message>
    <message>
        <source>[경쾌한 등장 음악]</source>
        <translation>[upbeat entrance music]</translation>
    </message>
    <message>
        <source>[우스꽝스러운 장터 음악]</source>
        <translation>[goofy market music]</translation>
    </message>
</context>
<context>
    <name>creditsRoll</name>
    <message>
        <source>안녕하세요.^^</source>
        <translation>Hello!^^</translation>
    </message>
    <message>
        <source>이 프로그램은 제가 좋아하는 두 게임을 한데 섞어서 만든 것입니다.</source>
        <translation>This program mixes two games I love into one.</translation>
    </message>
    <message>
        <source>각 게임제작자에게 질문도 안하고 말이죠. ^^</source>
        <translation>And I didn’t even ask either game’s makers. ^^</translation>
    </message>
    <message>
        <source>사실 지금 여러분이 보고있는 화면 제작에도 하루가걸리고,</source>
        <translation>Honestly, just the screen you’re looking at took me a day,</translation>
    </message>
    <message>
        <source>몇일이지나고, 메인에도 매우 신경썼습니다. ㅡㅡ;;</source>
        <translation>then a few more days went by, and I sweated over the main screen too. -_-;;</translation>
    </message>
    <message>
        <source>평범해 보이지만..-_-나름 기술을 많이 사용했어요.</source>
        <translation>It looks plain... -_- but I put a lot of know-how into it.</translation>
    </message>
    <message>
        <source>그냥 공부용으로 만든 프로그램이네요.</source>
        <translation>It’s just something I made for practice.</translation>
    </message>
    <message>
        <source>설계하는게 무척 힘드네요.</source>
        <translation>Designing it is really hard.</translation>
    </message>
    <message>
        <source>그냥 혼자서 끄적그적 거리다가 만들어봅니다.</source>
        <translation>I’m just doodling away at it on my own.</translation>
    </message>
    <message>
        <source>캐릭터 움직이는 부분까지도 구현되어있는데 말이죠 공개가 안되있답니다.</source>
        <translation>I even got the characters walking around, but that part isn’t public.</translation>
    </message>
    <message>
        <source>만들던도중... 저장안해서 게임 거의 완성해놓고 날려먹었어요.</source>
        <translation>Halfway through... I didn’t save, and lost a game that was nearly done.</translation>
    </message>
    <message>
        <source>요긴 저의 생각을 담은것이기 때문에^^ 이제 질리신분은 특별한것이 없으니 그만 보시구요.ㅋㅋ</source>
        <translation>This part is just my thoughts^^ so if you’re bored, stop here. Nothing special. lol</translation>
    </message>
    <message>
        <source>많이 기다리셨군요. 지금부터 저의 소개를 잠깐 하겠습니다.</source>
        <translation>Sorry to keep you waiting. Let me tell you a little about myself.</translation>
    </message>
    <message>
        <source>제 이름은 윤하린이고, 모라벨을 혼자서 만들고 있습니다.</source>
        <translation>My name is Yun Harin, and I’m making Morabel all on my own.</translation>
    </message>
    <message>
        <source>메신저 아이디는 harin_mora 이고, 생일은 1987년 5월 21일입니다.</source>
        <translation>My messenger ID is harin_mora, and my birthday is May 21, 1987.</translation>
    </message>
    <message>
        <source>다른 메신저 아이디는 morabel_h 인데, 거기는 거의 들어가지 않아요.</source>
        <translation>My other messenger ID is morabel_h, but I hardly ever use it.</translation>
    </message>
    <message>
        <source>저의 소개는 이정도로 끝난것으로 하겠습니다. 다음이야기도 있으니 기다리실분은 기다리세요</source>
        <translation>That’s enough about me. There’s more to come, so stick around if you like.</translation>
    </message>
    <message>
        <source>아, 지금까지 내용을 써놓고 기다리고, 버그 찾느라 정신없네요.</source>
        <translation>Ah, between writing all this, waiting, and hunting bugs, I’m swamped.</translation>
    </message>
    <message>
        <source>아래에 있는 두 회사 로고를 이렇게 올려도 괜찮을지 모르겠네요.</source>
        <translation>I’m not sure it’s okay to put up the two company logos below like this.</translation>
    </message>
    <message>
        <source>이 프로그램은 그 두 회사와는 아무 관련이 없습니다.</source>
        <translation>This program has nothing to do with those two companies.</translation>
    </message>
    <message>
        <source>흠.......</source>
        <translation>Hmm...</translation>
    </message>
    <message>
        <source>할 이야기가 없으므로 이번이야기도 끝.</source>
        <translation>Nothing more to say, so that’s the end of this part too.</translation>
    </message>
    <message>
        <source>흠 혹시 메모리가 부족할지 걱정이 되기도 합니다.</source>
        <translation>Hmm, I do worry a little that you’ll run out of memory.</translation>
    </message>
    <message>
        <source>프로그램 만들어서 CD용으로 팔아도, 다운로드 받는사람때문에 팔아서 돈벌긴 힘들겁니다.</source>
        <translation>Sell a program on CD and people just download it, so it’s hard to make money.</translation>
    </message>
    <message>
        <source>아 이번이야기도 끝,^^</source>
        <translation>Ah, end of this part too,^^</translation>
    </message>
    <message>
        <source>로고를 두번 눌러야 나오는 이 글은 원래 아무도 못 찾게 꼭꼭 숨겨두려고 했어요.</source>
        <translation>I meant to hide this text well. It only shows up if you double-click the logos.</translation>
    </message>
    <message>
        <source>이게 이 프로그램이 용량 대부분을 차지하겠지요. 아깝기도 하지요.</source>
        <translation>This probably takes up most of the program’s size. Kind of a waste, isn’t it?</translation>
    </message>
    <message>
        <source>이제 그만하겠습니다.</source>
        <translation>I’ll stop now.</translation>
    </message>
    <message>
        <source>아 이제 진짜로 끝입니다. 즐거운게임 하세요.</source>
        <translation>Ah, now this really is the end. Have fun playing.</translation>
    </message>
    <message>
        <source>텍스트파일 불러오는중 입니다. 멈춰도 끄지마십시오</source>
        <translation>Loading the text file. Don’t close the game, even if it seems frozen.</translation>
    </message>
    <message>
        <source>Make by Harin</source>
        <translation>Made by Harin</translation>
    </message>
</context>
<context>
    <name>keys</name>
    <message>
        <source>어디서나</source>
        <translation>Everywhere</translation>
    </message>
    <message>
        <source>새로운게임</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>이야기 화면</source>
        <translation>Story screens</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Shift+Tab</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>메뉴 키</source>
        <translation>Menu key</translation>
    </message>
    <message>
        <source>Shift+F10</source>
        <translation>Shift+F10</translation>
    </message>
    <message>
        <source>클릭</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>끌기</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>휠</source>
        <translation>Scroll wheel</translation>
    </message>
    <message>
        <source>빨간 상자</source>
        <translation>Red close box</translation>
    </message>
    <message>
        <source>입력</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>메뉴의 항목 고르기</source>
        <translation>Choose a menu item</translation>
    </message>
    <message>
        <source>메뉴 고르기</source>
        <translation>Choose from the menu</translation>
    </message>
    <message>
        <source>만든이 카드 옮기기 (어느 버튼으로나)</source>
        <translation>Move the credits card (with either button)</translation>
    </message>
    <message>
        <source>다음 대사</source>
        <translation>Show the next lines</translation>
    </message>
    <message>
        <source>대사록 열기</source>
        <translation>Open the history</translation>
    </message>
    <message>
        <source>대사록 넘기기</source>
        <translation>Scroll the history</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>대화창 숨기기 (아무 키나 클릭으로 다시 보기)</source>
        <translation>Hide the dialogue panel (any key or click brings it back)</translation>
    </message>
    <message>
        <source>Shift+A</source>
        <translation>Shift+A</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Ctrl+=</source>
        <translation>Ctrl+=</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>게임을 크게</source>
        <translation>Make the game larger</translation>
    </message>
    <message>
        <source>게임을 작게</source>
        <translation>Make the game smaller</translation>
    </message>
    <message>
        <source>게임을 원래 크기로</source>
        <translation>Reset to actual size</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>타이틀 화면</source>
        <translation>Title screen</translation>
    </message>
    <message>
        <source>마법 사용 창</source>
        <translation>Spell window</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>위쪽 화살표</source>
        <translation>Up Arrow</translation>
    </message>
    <message>
        <source>아래쪽 화살표</source>
        <translation>Down Arrow</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>오른쪽 클릭</source>
        <translation>Right-click</translation>
    </message>
    <message>
        <source>가운데 클릭</source>
        <translation>Middle-click</translation>
    </message>
    <message>
        <source>휠 위로</source>
        <translation>Scroll up</translation>
    </message>
    <message>
        <source>맨 아래에서 휠 아래로</source>
        <translation>Scroll down at the bottom</translation>
    </message>
    <message>
        <source>메뉴 열기와 닫기 (타이틀 화면과 이야기 화면)</source>
        <translation>Open or close the menu (title and story screens)</translation>
    </message>
    <message>
        <source>도움말 (타이틀, 새로운게임, 이야기 화면)</source>
        <translation>Show help (title, new game and story screens)</translation>
    </message>
    <message>
        <source>소리 끄기와 켜기 (입력 칸에서는 M이 입력됨)</source>
        <translation>Mute or unmute (in a text box, types M)</translation>
    </message>
    <message>
        <source>접근성 (입력 칸에서는 A가 입력됨)</source>
        <translation>Accessibility settings (in a text box, types A)</translation>
    </message>
    <message>
        <source>음성 읽기 켜기와 끄기 (입력 칸에서는 V가 입력됨)</source>
        <translation>Turn self-voicing on or off (in a text box, types V)</translation>
    </message>
    <message>
        <source>메뉴와 환경설정에서 항목 사이 이동</source>
        <translation>Move between items in the menu and preferences</translation>
    </message>
    <message>
        <source>메뉴 사이 이동</source>
        <translation>Move through the menu</translation>
    </message>
    <message>
        <source>만든이 카드 치우기</source>
        <translation>Put the credits card away</translation>
    </message>
    <message>
        <source>아이디 칸, 뒤로가기, 시작하기 사이 이동</source>
        <translation>Move between the ID box, Back and Start</translation>
    </message>
    <message>
        <source>아이디 칸에서 시작하기</source>
        <translation>Start (from the ID box)</translation>
    </message>
    <message>
        <source>대사록 닫기 (Esc, 오른쪽 클릭도)</source>
        <translation>Close the history (Esc or right-click too)</translation>
    </message>
    <message>
        <source>누르고 있는 동안 건너뛰기 (이미 본 대사만, 환경설정에서 바꿀 수 있음)</source>
        <translation>Skip while held (only lines already read; you can change this in Preferences)</translation>
    </message>
    <message>
        <source>자동 진행 켜기와 끄기</source>
        <translation>Turn auto-forward on or off</translation>
    </message>
    <message>
        <source>아이템 창 옮기기, 닫기 (인트로 화면)</source>
        <translation>Move or close the item panel (intro)</translation>
    </message>
    <message>
        <source>마법 사용 창 열기 (시티 화면)</source>
        <translation>Open the spell window (city)</translation>
    </message>
    <message>
        <source>주문을 입력해 마법 쓰기</source>
        <translation>Type the spell’s words to cast it</translation>
    </message>
</context>
<context>
    <name>layouts</name>
    <message>
        <source>모라벨의 화폐단위인 돈입니다이 돈은 모라벨에서 유용하게 사용할수 있습니다.</source>
        <translation>Bling, Morabel’s currency. It comes in handy all over Morabel.</translation>
    </message>
    <message>
        <source>텍스트내용 불러오는중. 이게 없으니 프로그램이 꺼져버리네요.</source>
        <translation>Loading the text. Without it, the program just shuts down.</translation>
    </message>
    <message>
        <source>게임나가기</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>만든이소개</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>게임불러오기</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>새로운게임</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>시작하기</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>뒤로가기</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>저장파일불러오는중</source>
        <translation>Loading saved game</translation>
    </message>
    <message>
        <source>5만삥</source>
        <translation>50k Bling</translation>
    </message>
    <message>
        <source>대화</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>안녕하세요. 모라벨의 세계에 오신것을 환영합니다.</source>
        <translation>Hello! Welcome to the world of Morabel.</translation>
    </message>
    <message>
        <source>&lt;나오&gt;</source>
        <translatorcomment>The guide 나오 is Nao.</translatorcomment>
        <translation>&lt;Nao&gt;</translation>
    </message>
    <message>
        <source>40만삥</source>
        <translation>400k Bling</translation>
    </message>
    <message>
        <source>마법설명</source>
        <translation>About the spell</translation>
    </message>
    <message>
        <source>마법설명이 여기에 보입니다.</source>
        <translation>The spell’s description appears here.</translation>
    </message>
    <message>
        <source>모라벨 - Morabel Velunor</source>
        <translatorcomment>Names in English, the same everywhere, the pictures&apos; lettering too: 모라벨 Morabel, 벨루노르 Velunor. The window captions drop the Korean name where the English repeats it.</translatorcomment>
        <translation>Morabel Velunor</translation>
    </message>
    <message>
        <source>모라벨 - 새로운게임</source>
        <translation>Morabel - New game</translation>
    </message>
    <message>
        <source>모라벨 벨루노르</source>
        <translation>Morabel Velunor</translation>
    </message>
    <message>
        <source>마법사용</source>
        <translation>Spell</translation>
    </message>
    <message>
        <source>아이디 (5자 이내)</source>
        <translation>ID (up to 5 characters)</translation>
    </message>
    <message>
        <source>주문</source>
        <translation>Spell words</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>모라벨</source>
        <translation>Morabel</translation>
    </message>
</context>
<context>
    <name>story</name>
    <message>
        <source>이 모라벨 세계는 도하린에 의해 제작 되었습니다.</source>
        <translatorcomment>The world&apos;s maker in the story, 도하린, is Do Harin (family name first, as in Korean); the author of the credits roll, 윤하린, is Yun Harin.</translatorcomment>
        <translation>This world of Morabel was made by Do Harin.</translation>
    </message>
    <message>
        <source>자세한 이야기는 도하린의님 집에 가시면 아실거에요.</source>
        <translation>Visit Do Harin’s house and you’ll hear the whole story.</translation>
    </message>
    <message>
        <source>전 도하린님의 심부름을 받고 온것이구요..</source>
        <translation>I’m only here on an errand for Do Harin...</translation>
    </message>
    <message>
        <source>우선 {name}님을 새내기 시티로 보내드리겠습니다.</source>
        <translatorcomment>새내기 시티 is Newbie City. {name} is the player&apos;s ID.</translatorcomment>
        <translation>First, {name}, I’ll send you to Newbie City.</translation>
    </message>
    <message>
        <source>새내기 시티가 뭐죠?</source>
        <translation>What’s Newbie City?</translation>
    </message>
    <message>
        <source>&lt;나오&gt;</source>
        <translation>&lt;Nao&gt;</translation>
    </message>
    <message>
        <source>아, 새내기시티는 초보들이 모라벨 생활을 할수 있도록</source>
        <translation>Ah, Newbie City is a place that helps beginners</translation>
    </message>
    <message>
        <source>돕는 곳이며, 친구들도 많아 만나기 좋은 곳 입니다.</source>
        <translation>settle into life in Morabel, and a great place to make friends.</translation>
    </message>
    <message>
        <source>지금 보이는곳이 새내기 시티랍니다.</source>
        <translation>That’s Newbie City you’re looking at now.</translation>
    </message>
    <message>
        <source>아. 돈이 없는데 어떻게 하죠?</source>
        <translation>Oh. But I don’t have any money. What do I do?</translation>
    </message>
    <message>
        <source>제가 모라벨의 화폐인 5만삥을 드립니다. </source>
        <translatorcomment>The money, 삥, is Bling: 5만삥 is 50,000 Bling (50k Bling on the small labels of the item panel). The city&apos;s 원 is Bling too.</translatorcomment>
        <translation>Here’s 50,000 Bling, Morabel’s currency. </translation>
    </message>
    <message>
        <source>직업을 통해 돈은 버실수 있습니다.</source>
        <translation>You can earn money by getting a job.</translation>
    </message>
    <message>
        <source>또한 돈으로 할 수 있는게 많습니다.</source>
        <translation>And there’s a lot you can do with money.</translation>
    </message>
    <message>
        <source>즐거운 여행 하시구요. 언젠가 제가 필요하면 찾아가겠습니다.</source>
        <translation>Have a great trip. If you ever need me, I’ll come find you.</translation>
    </message>
    <message>
        <source>그리고 저는 도하린님 집에 많이 있으니 놀러 오세요.</source>
        <translation>I’m at Do Harin’s house a lot, so come visit.</translation>
    </message>
    <message>
        <source>도하린님의 집은 삐에로시티 리치빌 입니다.</source>
        <translatorcomment>삐에로시티 리치빌: Richville, Pierrot City.</translatorcomment>
        <translation>Do Harin’s house is in Richville, Pierrot City.</translation>
    </message>
    <message>
        <source>이제부터 10년후 새내기시티에서 기본과정을 마무리한뒤</source>
        <translation>Ten years from now, once you’ve learned the basics</translation>
    </message>
    <message>
        <source>세상으로 나올것 입니다.^^ 그럼 안녕히 계세요.</source>
        <translation>in Newbie City, you’ll set out into the world.^^ Goodbye!</translation>
    </message>
    <message>
        <source>&lt;아파트경비:루파&gt;</source>
        <translatorcomment>The guard 루파 is Lupa; her chat-speak (니마, 내셔야져, 알ㅇ ㅏ) becomes English chat-speak.</translatorcomment>
        <translation>&lt;Lupa, apartment guard&gt;</translation>
    </message>
    <message>
        <source>&lt;물건사는사람&gt;</source>
        <translation>&lt;Buyer&gt;</translation>
    </message>
    <message>
        <source>&lt;도하린&gt;</source>
        <translation>&lt;Do Harin&gt;</translation>
    </message>
    <message>
        <source>이제야 일을 끝냈군. 철광석 가격은 왜이렇게 싸지=_=.</source>
        <translatorcomment>The story&apos;s emoticons stay (^^, =_=, -_-); ㅠㅠ is T_T, ㅎ is heh, ㅋㅋ is lol.</translatorcomment>
        <translation>Finally done with work. Why is iron ore so cheap? =_=</translation>
    </message>
    <message>
        <source>좀 비싸게 팔아야 이득이 남는데.. 내일은 쇼팽시티가서</source>
        <translatorcomment>쇼팽시티: Chopin City.</translatorcomment>
        <translation>I need to sell it for more to make a profit... Tomorrow</translation>
    </message>
    <message>
        <source>철광석 좀 팔고 와야겠다.ㅎ</source>
        <translation>I’ll go to Chopin City and sell some ore. heh</translation>
    </message>
    <message>
        <source>나도 마법을 배우고 싶다.</source>
        <translation>I want to learn magic too.</translation>
    </message>
    <message>
        <source>돈으로 마법도 배워야지.</source>
        <translation>Gonna pay for magic lessons.</translation>
    </message>
    <message>
        <source>이 동네에는 「엘리트:마법학원」이 있다.</source>
        <translation>This town has the “Elite Magic Academy.”</translation>
    </message>
    <message>
        <source>그곳은 갑부집 아들들만 다닌다구 한다.ㅎ</source>
        <translation>They say only rich kids go there. heh</translation>
    </message>
    <message>
        <source>오늘은 피곤해서 집에가서 잠자야겠다.</source>
        <translation>I’m tired today. Gonna go home and sleep.</translation>
    </message>
    <message>
        <source>돈벌면 엘리트 마법학원을 다녀야지 ㅎ</source>
        <translation>Once I’ve made money, it’s the Elite Magic Academy for me heh</translation>
    </message>
    <message>
        <source>{name}니마. 집값 내셔야져!</source>
        <translation>Hey {name}! Rent’s due!</translation>
    </message>
    <message>
        <source>제가 넘 착해서 3일 더 기간 드리겠어영!</source>
        <translation>I’m sooo nice, I’ll give u 3 more days!</translation>
    </message>
    <message>
        <source>내지 않으시면 쫒아낼줄알ㅇ ㅏ ㅎㅎ</source>
        <translation>Don’t pay and ur out, u kno w hehe</translation>
    </message>
    <message>
        <source>네.. 철광석 팔아서 갚도록 할께요..ㅠㅠ.</source>
        <translation>Okay... I’ll sell my ore and pay you back...T_T</translation>
    </message>
    <message>
        <source>즐. 밀린돈이 얼마나 많은지 아십니까?</source>
        <translation>Pfft. Do you know how much you owe?</translation>
    </message>
    <message>
        <source>밀린 아파트세가 이자까지해서 60만원이 되거덩</source>
        <translation>With interest, ur rent’s up to 600,000 Bling, ok</translation>
    </message>
    <message>
        <source>잉. 내 패션을 보구 말해</source>
        <translation>Aww. Take one look at my clothes and say that again</translation>
    </message>
    <message>
        <source>이방과 이별해야된다니 넘 슬프네...</source>
        <translation>So sad, saying goodbye to this room...</translation>
    </message>
    <message>
        <source>내일 다른집 하나 구해봐야겠어ㅎ.</source>
        <translation>Gotta find another place tomorrow heh.</translation>
    </message>
    <message>
        <source>얼렁 잠자고 내일 생각하지 모,,</source>
        <translation>Gonna sleep now and worry about it tomorrow, whatever...</translation>
    </message>
    <message>
        <source>철광석 팔아요!! 철광석 사세요!!</source>
        <translation>Iron ore for sale!! Buy iron ore!!</translation>
    </message>
    <message>
        <source>철광석 100개에 40만원!! 매우 싸여.</source>
        <translation>100 ore for 400,000 Bling!! Sooo cheap.</translation>
    </message>
    <message>
        <source>님들아 사세여.</source>
        <translation>C’mon, folks, buy some.</translation>
    </message>
    <message>
        <source>혹시, 도하린님 이세요?</source>
        <translation>Um, are you Do Harin, by any chance?</translation>
    </message>
    <message>
        <source>어떻게 아셨어요?</source>
        <translation>How did you know?</translation>
    </message>
    <message>
        <source>정신나간 짓을 하길래 도하린님인지 알았어요.</source>
        <translation>You were acting so crazy, I figured it had to be you.</translation>
    </message>
    <message>
        <source>신문에서 정신병원에 자주 드나드신다고 들엇거든여.</source>
        <translation>The papers say you’re always in and out of the psych ward, y’know.</translation>
    </message>
    <message>
        <source>아네; ㅡㅡ;; ^^;;</source>
        <translation>Ah, right; -_-;; ^^;;</translation>
    </message>
    <message>
        <source>오.. 집값을 못내셨군요. 전 척 보면 압니다! ^^;</source>
        <translation>Oh... you couldn’t pay your rent. I can tell at a glance! ^^;</translation>
    </message>
    <message>
        <source>흠. 그럼 제가 집값을 내 드리겠습니다.</source>
        <translation>Hmm. Then I’ll pay it for you.</translation>
    </message>
    <message>
        <source>그리고 집값은 웨이터 시켜서 보내드리겠구요..</source>
        <translation>I’ll have a waiter bring the rent money over...</translation>
    </message>
    <message>
        <source>그 철광석도 살게요^^</source>
        <translation>And I’ll buy that ore too^^</translation>
    </message>
    <message>
        <source>정말로 감사해요 흑흑ㅠㅠㅠ</source>
        <translation>Thank you so much *sob sob* T_T</translation>
    </message>
    <message>
        <source>시간 나시면 언제 놀러오세요~^^</source>
        <translation>Come visit whenever you have time~^^</translation>
    </message>
    <message>
        <source>전 집을 수리해야되는 관계로.. 그럼 안녕히계세요~</source>
        <translation>I have to fix up my house, so... goodbye for now~</translation>
    </message>
    <message>
        <source>앗! 도하린님 죄송한데요. 저희집으로 소환시켜 주시면 안될까요?</source>
        <translation>Oh! Sorry, Do Harin, but could you summon me home?</translation>
    </message>
    <message>
        <source>현재 제가 소환할 힘이 지금 없어서;; </source>
        <translation>I don’t have the power to summon anyone right now;; </translation>
    </message>
    <message>
        <source>아! 마법책 한권을 드리겠습니다.</source>
        <translation>Ah! I’ll give you a spellbook.</translation>
    </message>
    <message>
        <source>이 책은 순간이동에 관한 책이에요.</source>
        <translation>This book is all about teleporting.</translation>
    </message>
    <message>
        <source>순간이동 마법은 말 그대로 순간이동 하는 마법입니다.</source>
        <translation>The Teleport spell does just what it says: it teleports.</translation>
    </message>
    <message>
        <source>순간이동의 좌표가 다르니 배우시면 됩니다.</source>
        <translation>Every destination has its own coordinates, so just learn yours.</translation>
    </message>
    <message>
        <source>순간이동마법권</source>
        <translation>Teleport Spell</translation>
    </message>
    <message>
        <source>이제 모라벨의 고급 마법인 순간이동 마법권한을 받게 되었습니다. 축하드립니다^^</source>
        <translation>You can now cast Teleport, one of Morabel’s advanced spells. Well done^^</translation>
    </message>
    <message>
        <source>아이템 받으셨나요?</source>
        <translation>Did you get the item?</translation>
    </message>
    <message>
        <source>마법을 사용하시려면 현재 대화창의 오른쪽을 누르시면 됩니다.</source>
        <translation>To use magic, just right‑click this dialogue panel.</translation>
    </message>
    <message>
        <source>현재 {name}님 방에가시려면</source>
        <translation>To go to your room, {name},</translation>
    </message>
    <message>
        <source>순간 {name}방갈로 라고 하시면 됩니다.</source>
        <translatorcomment>Teaches the spell&apos;s words exactly as SpellWindow has them: Blink {name} Bungalow.</translatorcomment>
        <translation>just say: Blink {name} Bungalow</translation>
    </message>
    <message>
        <source>이제 사용해보시구요~ 이제 이별해야겠네요.</source>
        <translation>Go ahead and try it~ Now it’s time to say goodbye.</translation>
    </message>
    <message>
        <source>아.. 나는 캐리직장을 얻었다.</source>
        <translation>Ah... I got a job as a porter.</translation>
    </message>
    <message>
        <source>그나마 나오님이 준 오만삥도 다 사용해 버렸다.</source>
        <translation>And I already spent all 50,000 Bling that Nao gave me.</translation>
    </message>
    <message>
        <source>What&apos;s your name?</source>
        <translation>Comment vous appelez-vous&#xa0;?</translation>
    </message>
    <message>
        <source>My name is abc.</source>
        <translation>Je m’appelle abc.</translation>
    </message>
</context>
<context>
    <name>story::Reader</name>
    <message>
        <source>자동</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>대화창을 숨겼습니다. 아무 키나 누르면 다시 나타납니다.</source>
        <translation>The dialogue panel is hidden. Press any key to bring it back.</translation>
    </message>
    <message>
        <source>대화창이 다시 나타났습니다.</source>
        <translation>The dialogue panel is back.</translation>
    </message>
    <message>
        <source>자동 진행을 멈췄습니다.</source>
        <translation>Auto-forward stopped.</translation>
    </message>
    <message>
        <source>자동 진행</source>
        <translation>Auto-forward</translation>
    </message>
</context>
<context>
    <name>voice::Voice</name>
    <message>
        <source>화면 낭독기가 켜져 있어 게임은 스스로 읽지 않습니다. 화면 낭독기가 읽어 줍니다.</source>
        <translation>A screen reader is running, so the game won’t read aloud. Your screen reader will do the reading instead.</translation>
    </message>
    <message>
        <source>음성을 낼 수 없어 읽어 주지 못합니다. 음성 서버(speech-dispatcher)가 없거나 응답하지 않습니다.</source>
        <translation>The game cannot read aloud: the speech server (speech-dispatcher) is missing or not responding.</translation>
    </message>
    <message>
        <source>선택됨</source>
        <translation>checked</translation>
    </message>
    <message>
        <source>선택 안 됨</source>
        <translation>not checked</translation>
    </message>
</context>
</TS>
