#!/usr/bin/python3
"""The game played to the spell's message by keyboard alone, with a real AT-SPI client listening.

    atspi_play.py PROGRAM ARTIFACT_DIR

Keys are real X key events (xdotool), each pressed once the window manager has given the window the keyboard,
as the bus tells it; Korean is typed through the input method the caller started. Every
event the game sends is written to ARTIFACT_DIR/events.txt. The checks: the application is 모라벨, and Morabel
at once when the player chooses English in the preferences; every
window is a frame named by its caption; the loading window sends fewer than 100 events in all; every control
the keyboard reaches has a name and a role; every window says what to do when it opens; each story step and
each loading caption is told once, in order; the spell, once shown, and its message are told; V (self-voicing) with the screen reader running says why the
game stays silent, and the game never talks to the speech server; with the sound captions on, the steps that
play a sound are told with their captions. Exits 1 with the failures listed.

What is told is what a screen reader speaks without the keyboard moving: a notification that shows. With
ORCA_SPEECH naming the debug log of the screen reader Orca, listening at the same time, what Orca spoke is
checked too: each step, each loading caption and the spell once, and the message.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM, ARTIFACTS = sys.argv[1], sys.argv[2]
TITLE, NEW_GAME, LOADING, INTRO, CITY, SPELL = (
    '모라벨 - Morabel Velunor', '모라벨 - 새로운게임', '모라벨 벨루노르', '새로운게임', '모라벨 벨루노르', '마법사용')
MESSAGE = '방으로 이동중 입니다.'
VOICE_SILENT = '화면 낭독기가 켜져 있어 게임은 스스로 읽지 않습니다. 화면 낭독기가 읽어 줍니다.'
LOADING_CAPTIONS = ['저장파일불러오는중', '캐릭터카드 로드중', 'NPC캐릭터로드중', '애니매이션캐릭터로드중', '캐릭터압축중',
                    '기본인터페이스 로드중', '버그 삭제', '기본텍스트로드중', '게임파일내용꺼내오는중', '게임정보 마무리중']
# The control that has the keyboard when each window opens, where one has.
FIRST_CONTROL = {('newform', '아이디 (5자 이내)'), ('intro', '대화'), ('city', '대화'), ('spell', '주문')}
SPELL_SHOWN = '순간이동마법\n이 마법은 순간이동을 하는 마법 입니다.'

events = []  # (time, phase, type, role, name, detail)
failures = []
state = {'phase': 'title', 'focused': None, 'active': None, 'told': {}, 'message': False, 'first_focus': {}}


def describe(obj):
    try:
        return obj.getRoleName(), obj.name or ''
    except Exception:  # gone already
        return '?', '?'


def description(obj):
    try:
        return obj.description or ''
    except Exception:
        return ''


# A window's first event moves the play on to it, so that its opening counts as its own; the window before,
# going, sends events of its own still, and the loading window has the city's caption.
NEXT_PHASE = {('load', INTRO): 'intro', ('intro', CITY): 'city'}


def on_event(event):
    role, name = describe(event.source)
    going = event.type in ('window:deactivate', 'window:destroy') or (
        event.type.startswith('object:state-changed:') and event.detail1 == 0)
    if role == 'frame' and not going and (state['phase'], name) in NEXT_PHASE:
        state['phase'] = NEXT_PHASE[(state['phase'], name)]
    events.append((time.time(), state['phase'], event.type, role, name, str(event.any_data)[:80]))
    if role == 'frame' and event.type == 'window:activate':
        state['active'] = name
    gained = event.type.startswith('object:state-changed:focused') and event.detail1 == 1
    if gained:
        state['focused'] = (role, name)
        if not name or role in ('unknown', 'filler', 'invalid'):
            failures.append(f'the keyboard reached a control without a name or role: {role} "{name}"')
    if gained and (state['phase'], name) in FIRST_CONTROL and state['phase'] not in state['first_focus']:
        # What to do, said with the control that first has the keyboard in the window.
        state['first_focus'][state['phase']] = description(event.source)
    if role == 'notification' and event.type == 'object:state-changed:showing' and event.detail1 == 1:
        state['told'].setdefault(state['phase'], []).append(name)
    if MESSAGE in name or MESSAGE in str(event.any_data):
        state['message'] = True


for kind in ('object:', 'window:', 'focus:'):
    pyatspi.Registry.registerEventListener(on_event, kind)


def the_game():
    """The game's application on the desktop's accessibility tree, whatever its name; None before it is there."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == state['pid']:
                return app
        except Exception:  # a program that went meanwhile
            continue
    return None


def frames():
    """The game's windows as the desktop's accessibility tree has them: (role, name) each."""
    app = the_game()
    if app is None:
        return None, []
    return app.name, [describe(w) for w in app]


def app_name():
    app = the_game()
    return app.name if app is not None else None


def press(role, name):
    """Does the first action (press, click) of the game's control with that role and name, as a screen reader's
    user would; False when there is none."""
    app = the_game()
    found = app and pyatspi.findDescendant(app, lambda o: describe(o) == (role, name))
    if not found:
        return False
    found.queryAction().doAction(0)
    return True


def language_follows():
    """The application's name follows the language the player chooses, at once: Morabel in English, 모라벨 in
    Korean. The preferences are opened from the title's menu and the language chosen there."""
    if app_name() != '모라벨':
        failures.append(f'the application is "{app_name()}" to assistive technology in Korean, not 모라벨')
    key('Escape')
    yield (lambda: press('push button', '환경설정'), 10)
    yield (lambda: press('radio button', 'English'), 10)
    yield (lambda: app_name() == 'Morabel', 5)
    yield (lambda: press('radio button', 'Korean'), 10)
    yield (lambda: app_name() == '모라벨', 5)
    key('Escape')
    yield 0.5
    key('Escape')
    yield 0.5


def key(*keys):
    subprocess.run(['xdotool', 'key', '--delay', '60'] + list(keys), check=False)


def typed(text):
    subprocess.run(['xdotool', 'type', '--delay', '120', text], check=False)


def activated(caption):
    """Waits until the window manager has given the window the keyboard, as the bus tells it."""
    return (lambda: state['active'] == caption, 20)


def connected_to_speech(pid):
    """Whether the process holds a connection to the speech server: its end of a Unix socket whose other end
    is speech-dispatcher's (as ss sees the sockets)."""
    server_ends, its_ends = set(), set()
    for line in subprocess.run(['ss', '-xpn'], capture_output=True, text=True, check=False).stdout.splitlines():
        fields = line.split()
        if len(fields) < 8:
            continue
        if fields[4].endswith('speech-dispatcher/speechd.sock'):
            server_ends.add(fields[7])
        if f'pid={pid},' in line:
            its_ends.add(fields[5])
    return bool(server_ends & its_ends)


def voice_stays_silent():
    """V with the screen reader running: the game says why it does not speak (the screen reader reads that),
    and never talks to the speech server, so it cannot cut off what the screen reader says."""
    told = lambda: len(state['told'].get('intro', []))
    before = told()
    key('v')
    yield (lambda: told() > before, 10)
    if state['told']['intro'][-1] != VOICE_SILENT:
        failures.append(f'V with a screen reader running said "{state["told"]["intro"][-1]}"')
    yield 2.0
    if connected_to_speech(state['pid']):
        failures.append('with a screen reader running, the game connected to the speech server')


def story(phase, caption, steps, settle, first=None):
    """A story window: it has the keyboard, its opening is told, then (after `first`, if given) Enter for each
    step, each time after the last step has been told."""
    yield (lambda: state['phase'] == phase, 40)
    yield activated(caption)
    yield settle
    told = lambda: len(state['told'].get(phase, []))
    yield (lambda: told() >= 1, 20)
    if first:
        yield from first()
    for _ in range(steps):
        before = told()
        key('Return')
        yield (lambda: told() > before, 20)
        yield 0.6


def scenario():
    """Yields how long to wait (seconds) or a condition to wait for, with a limit."""
    yield 3.0
    yield (lambda: any(n == TITLE for _, n in frames()[1]), 20)
    yield activated(TITLE)
    yield from language_follows()
    for _ in range(6):
        if state['focused'] == ('push button', '새로운게임'):
            break
        key('Tab')
        yield 0.4
    key('Return')
    state['phase'] = 'newform'
    yield (lambda: any(n == NEW_GAME for _, n in frames()[1]), 20)
    yield activated(NEW_GAME)
    yield 2.0
    key('Hangul')
    typed('rkskek')  # 가나다
    key('Return')
    state['phase'] = 'load'
    yield (lambda: any(n == LOADING for _, n in frames()[1]), 20)
    yield activated(LOADING)
    yield from story('intro', INTRO, 8, 2.0, voice_stays_silent)
    yield from story('city', CITY, 25, 3.0)
    state['phase'] = 'spell'
    key('Menu')
    yield (lambda: any(n == SPELL for _, n in frames()[1]), 10)
    yield activated(SPELL)
    yield 1.5
    typed('tnsrks')  # 순간
    key('space')
    typed('rkskekqkdrkffh')  # 가나다방갈로
    yield (lambda: state['message'], 10)
    if connected_to_speech(state['pid']):
        failures.append('with a screen reader running, the game connected to the speech server')
    print('told:', {phase: len(told) for phase, told in state['told'].items()})
    yield 1.0


def run():
    # With the sound captions on: they are told with their steps.
    store = os.path.join(os.environ.get('XDG_CONFIG_HOME', os.path.expanduser('~/.config')), 'morastory')
    os.makedirs(store, exist_ok=True)
    with open(os.path.join(store, 'morastory.conf'), 'w', encoding='utf-8') as conf:
        conf.write('[preferences]\ncaptions=1\n')
    game = subprocess.Popen([PROGRAM], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', LANGUAGE='ko'))
    state['pid'] = game.pid
    steps = scenario()
    waiting = {'until': None, 'condition': None, 'what': None}

    def tick():
        now = time.time()
        if waiting['condition'] is not None:
            if waiting['condition']():
                waiting['condition'] = None
            elif now > waiting['until']:
                failures.append(f'gave up waiting in {state["phase"]} (line {waiting["what"]}), the keyboard on '
                                f'{state["focused"]}, the application named "{app_name()}"')
                pyatspi.Registry.stop()
                return False
            else:
                return True
        elif waiting['until'] is not None and now < waiting['until']:
            return True
        try:
            step = next(steps)
        except StopIteration:
            pyatspi.Registry.stop()
            return False
        if isinstance(step, tuple):
            waiting['condition'], waiting['until'] = step[0], now + step[1]
            waiting['what'] = steps.gi_frame.f_lineno if steps.gi_frame else '?'
        else:
            waiting['condition'], waiting['until'] = None, now + step
        return True

    GLib.timeout_add(100, tick)
    pyatspi.Registry.start()
    name, windows = frames()
    game.terminate()
    game.wait(10)
    return name, windows


def check(name, windows):
    with open(os.path.join(ARTIFACTS, 'events.txt'), 'w', encoding='utf-8') as out:
        for e in events:
            out.write('%.3f\t%s\t%s\t%s\t%s\t%s\n' % e)
    if name != '모라벨':
        failures.append(f'the application is "{name}" to assistive technology, not 모라벨')
    for kind, name in windows:
        # A message box is an alert, as screen readers expect one.
        if kind not in ('frame', 'alert') or not name:
            failures.append(f'a window is a {kind} named "{name}", not a frame named by its caption')
    framed = {name for _, _, t, role, name, _ in events if role == 'frame'}
    for caption in (TITLE, NEW_GAME, LOADING, INTRO, SPELL):
        if caption not in framed:
            failures.append(f'no frame "{caption}" was seen')
    loading = sum(1 for e in events if e[1] == 'load')
    print(f'loading window: {loading} events')
    if loading >= 100:
        failures.append(f'the loading window sent {loading} events')
    told = state['told']
    # What to do when a window opens: aloud where nothing has the keyboard yet (the title, the loading window,
    # with its first caption), else with the control that has it.
    guided = {'title': bool(told.get('title')), 'load': len(told.get('load', [''])[0].split('\n')) > 1}
    for phase in ('newform', 'intro', 'city', 'spell'):
        guided[phase] = bool(state['first_focus'].get(phase))
    for phase, said in guided.items():
        if not said:
            failures.append(f'{phase}: nothing said what to do when the window opened')
    hint = [t for t in told.get('city', []) if 'Shift+F10' in t]
    steps = {'intro': [t for t in told.get('intro', []) if t != VOICE_SILENT],
             'city': [t for t in told.get('city', []) if t not in hint]}
    for phase, count in (('intro', 9), ('city', 26)):
        print(f'{phase}: {len(steps[phase])} steps told')
        if len(steps[phase]) != count or len(set(steps[phase])) != count:
            failures.append(f'{phase}: {len(steps[phase])} tellings for {count} steps: {steps[phase]}')
    # In order: the guide's greeting first, the spell's words last.
    intro, city = steps['intro'], steps['city']
    if not intro or '환영합니다' not in intro[0] or not intro[-1].startswith('<나오>\n이제부터 10년후'):
        failures.append(f'the intro was told out of order: {intro[:1]} … {intro[-1:]}')
    if not city or not city[0].startswith('<가나다>\n아.. 나는') or '순간 가나다방갈로' not in city[-1]:
        failures.append(f'the city was told out of order: {city[:1]} … {city[-1:]}')
    # The steps that play a sound or change the music are told with their captions, on the bus.
    for phase, caption in (('intro', '\n[반짝이는 마법 소리]\n[동전 짤랑이는 소리]'), ('city', '\n[우스꽝스러운 장터 음악]')):
        if sum(1 for t in steps[phase] if t.endswith(caption)) != 1:
            failures.append(f'{phase}: the caption "{caption.strip()}" was not told once with its step')
    # Where the keyboard way to the spell window matters: once, after the step that teaches the spell.
    if len(hint) != 1 or told['city'][-1] != hint[0]:
        failures.append(f'the city told the key for the spell window {len(hint)} times, last: {told.get("city", [])[-1:]}')
    captions = [t.split('\n')[0] for t in told.get('load', [])]
    print(f'loading: {len(captions)} captions told')
    if captions != LOADING_CAPTIONS:
        failures.append(f'the loading captions were told as {captions}')
    if told.get('spell', [])[:1] != [SPELL_SHOWN]:
        failures.append(f'the spell window told {told.get("spell")}, not the spell it shows')
    if not state['message']:
        failures.append('the spell\'s message was not told')


def spoken_by_orca(log):
    """What Orca sent to speech, one utterance each, from its debug log: the line that starts an utterance
    holds its first line, and the lines that follow, indented, the rest of it."""
    utterances, current = [], None
    marker = 'SPEECH OUTPUT: \''
    with open(log, encoding='utf-8', errors='replace') as lines:
        for line in lines:
            if marker in line:
                current = [line.split(marker, 1)[1]]
                utterances.append(current)
            elif current is not None and line.startswith(' ' * 18) and not line[18:19].isspace():
                current.append(line[18:])
            else:
                current = None
    flat = []
    for u in utterances:
        text = '\n'.join(part.rstrip('\n') for part in u)
        # The utterance ends with a quote and Orca's note of its voice.
        flat.append(' '.join(re.sub(r"'\s*\{[^{}]*\}\s*$", '', text).split()))
    return flat


def check_orca(log):
    spoken = spoken_by_orca(log)
    with open(os.path.join(ARTIFACTS, 'spoken.txt'), 'w', encoding='utf-8') as out:
        out.write('\n'.join(spoken) + '\n')
    told = [t for phase in ('title', 'load', 'intro', 'city', 'spell') for t in state['told'].get(phase, [])]
    print(f'Orca spoke {len(spoken)} utterances')
    for text in told:
        words = ' '.join(text.split()).rstrip('.')
        times = sum(1 for u in spoken if words in u)
        if times != 1:
            failures.append(f'Orca spoke "{words[:60]}" {times} times')
    if not any(MESSAGE in u for u in spoken):
        failures.append('Orca did not speak the spell\'s message')
    steps = [u for u in spoken if u.startswith('notification <')][:3]
    print('Orca, the first three steps:', *steps, sep='\n  ')


app_name, windows = run()
check(app_name, windows)
if os.environ.get('ORCA_SPEECH'):
    check_orca(os.environ['ORCA_SPEECH'])
print(f'{len(events)} events in all; app {app_name}; windows {windows}')
for f in failures:
    print('FAIL:', f)
sys.exit(1 if failures else 0)
