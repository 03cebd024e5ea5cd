# The intro of 모라벨 as a Ren'Py game, for bench/peers.sh: the same window, picture, lines and music as
# the game's intro window, laid out the same way. bench/peers.sh runs it from a copy to which it adds
# guide.png (the guide's picture, from the game's build), Bangor.mp3 and the NanumGothic faces.

init python:
    config.screen_width = 444
    config.screen_height = 318
    config.window_title = "speaknew"
    config.name = "speaknew"
    config.save_directory = None
    config.has_autosave = False
    config.rollback_enabled = False
    config.quit_action = Quit(confirm=False)
    # Lines appear at once, as in the game.
    preferences.text_cps = 0
    _game_menu_screen = None

define nao = Character("<나오>")
define player = Character("모라")

image ground = Solid("#ffffff")
image guide = "guide.png"

# The dialogue panel: white with a black line around it, the speaker's tag at its top left, three lines
# below it.
screen say(who, what):
    frame:
        xpos 24
        ypos 224
        xsize 401
        ysize 81
        padding (0, 0)
        background Frame(Solid("#000000"), 0, 0)
        frame:
            xpos 1
            ypos 1
            xsize 399
            ysize 79
            padding (0, 0)
            background Solid("#ffffff")
            if who is not None:
                text who id "who" xpos 7 ypos 7 font "NanumGothicBold.ttf" size 12 color "#000000"
            text what id "what" xpos 15 ypos 23 font "NanumGothic.ttf" size 12 color "#000000" line_spacing 2

label start:
    scene ground
    # The black bands at the top and the bottom.
    show expression Solid("#000000", xysize=(444, 61)) as top_band at Position(xpos=0, ypos=0, xanchor=0, yanchor=0)
    show expression Solid("#000000", xysize=(444, 65)) as bottom_band at Position(xpos=0, ypos=253, xanchor=0, yanchor=0)
    show guide at Position(xpos=48, ypos=72, xanchor=0, yanchor=0)
    # Played once, as the game plays it.
    play music "Bangor.mp3" noloop

    nao "안녕하세요. 모라벨의 세계에 오신것을 환영합니다.\n이제부터 모라벨에 관한 정보를 알려 드리겠습니다.\n다음글을 보시려면 클릭해 주세요."
    nao "이 모라벨 세계는 도하린에 의해 제작 되었습니다.\n자세한 이야기는 도하린의님 집에 가시면 아실거에요.\n전 도하린님의 심부름을 받고 온것이구요.."
    nao "우선 모라님을 새내기 시티로 보내드리겠습니다."
    player "새내기 시티가 뭐죠?"
    nao "아, 새내기시티는 초보들이 모라벨 생활을 할수 있도록\n돕는 곳이며, 친구들도 많아 만나기 좋은 곳 입니다.\n지금 보이는곳이 새내기 시티랍니다."
    player "아. 돈이 없는데 어떻게 하죠?"
    nao "제가 모라벨의 화폐인 5만삥을 드립니다. \n직업을 통해 돈은 버실수 있습니다.\n또한 돈으로 할 수 있는게 많습니다."
    nao "즐거운 여행 하시구요. 언젠가 제가 필요하면 찾아가겠습니다.\n그리고 저는 도하린님 집에 많이 있으니 놀러 오세요.\n도하린님의 집은 삐에로시티 리치빌 입니다."
    nao "이제부터 10년후 새내기시티에서 기본과정을 마무리한뒤\n세상으로 나올것 입니다.^^ 그럼 안녕히 계세요."

    # The click after the last line starts the 1.4 s pause; then the window waits until it is closed.
    $ renpy.pause(1.4, hard=True)
    $ renpy.pause(3600, hard=True)
    return
