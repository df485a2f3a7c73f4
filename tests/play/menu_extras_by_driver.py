#!/usr/bin/env python3
"""The menu's extras through the driver, by touch: the backgrounds change behind their curtain and a cycle shows each
once; the keypad takes digits, wipes a wrong code with its error and keeps the right one; the about panel opens, its
rows follow their links, and it closes; the right words in the code field put on the show (tiles, sparkles, cake)
and everything comes back after it; in the playground an advertisement after the third spawn is closed at once and
the game is not paused after it. Screenshots go to the folder named by MENU_EXTRAS_SHOTS, when it is set.

usage: tests/play/menu_extras_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import json
import os
import tempfile
import time

from driver_game import Game

SHOTS = os.environ.get("MENU_EXTRAS_SHOTS")
SECRET = "happy birthday ragdoll"
STAGE = [155.67, 1]


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def ask(game, command):
    """One command whose answer may be a refusal."""
    game.proc.stdin.write(json.dumps(command) + "\n")
    game.proc.stdin.flush()
    return json.loads(game.proc.stdout.readline())


def reachable(game, name):
    return any(c["name"] == name for c in game.controls())


def backgrounds(game):
    """A change every 5 s: the scene before goes, and one cycle stages each scene once."""
    skins = game.find(component="ChangeMenuSkins")[0]
    count = len(game.get(skins, "ChangeMenuSkins", "scenes"))
    assert count >= 4, f"at least four backgrounds: {count}"
    staged = [game.get(skins, "ChangeMenuSkins", "thisScene")]
    names = [game.obj(staged[0])["name"]]
    for _ in range(count - 1):
        game.step(300)
        staged.append(game.get(skins, "ChangeMenuSkins", "thisScene"))
        names.append(game.obj(staged[-1])["name"])
        assert not ask(game, {"do": "object", "id": staged[-2]})["ok"], "the scene before went with the change"
        game.step(60)
        shot(game, f"background_{len(staged)}")
    assert len(set(names)) == count, f"a cycle shows each scene once: {names}"
    assert game.get(skins, "ChangeMenuSkins", "playedScenes") == [], "and starts the next afresh"


def keypad(game):
    pad = game.find(component="Numpad")[0]
    game.tap("Keypad Button")
    game.step(40)
    for key in "1234":
        game.tap(f"Key {key}")
    game.step(2)
    assert game.get(pad, "Numpad", "code") == "", "a wrong code is wiped"
    for key in "409":
        game.tap(f"Key {key}")
    assert game.get(pad, "Numpad", "code") == "409", "the keys add their digits"
    shot(game, "keypad_typing")
    game.tap("Key 6")
    game.tap("Key 1")
    game.step(5)
    assert game.get(pad, "Numpad", "code") == "4096", "the right code stays, and a fifth key does nothing"
    display = game.find(name="Digits", under=pad)[0]
    assert game.get(display, "UiText", "text") == "4 0 9 6"
    shot(game, "keypad_right")
    game.tap("Keypad Close")
    game.step(40)
    assert not reachable(game, "Key 5"), "the keypad went down"


def about(game):
    game.tap("About Button")
    game.step(40)
    texts = [t["text"] for t in game.do(**{"do": "ui"})["texts"]]
    for credit in ("SDL2", "Box2D", "OpenAL Soft", "libpng", "libjpeg-turbo", "yaml-cpp", "Inter (font)"):
        assert credit in texts, f"the about panel credits {credit}"
    shot(game, "about")
    game.do(**{"do": "log"})
    game.tap("Box2D")
    lines = [l["text"] for l in game.do(**{"do": "log"})["lines"]]
    assert any(l.startswith("Web link: https://") for l in lines), f"a row follows its link: {lines}"
    game.tap("About Close")
    game.step(40)
    assert not reachable(game, "Box2D"), "the about panel closed"


def code_field(game):
    show = game.find(component="CodeChecker")[0]
    camera = game.find(name="Main Camera")[0]
    game.tap("Code Field")
    game.do(**{"do": "type", "text": "happy birthday"})
    game.step(2)
    assert not game.get(show, "CodeChecker", "unlocked"), "wrong words do nothing"
    game.do(**{"do": "type", "text": SECRET})
    game.step(2)
    assert game.get(show, "CodeChecker", "unlocked"), "the right words start the show"
    assert not reachable(game, "Default"), "the menu steps aside for it"
    game.step(40)
    at = game.obj(camera)["position"]
    assert abs(at[0] - STAGE[0]) < 1e-3 and abs(at[1] - STAGE[1]) < 1e-3, f"the camera is on the stage: {at}"
    plates = game.find(component="Plates")[0]
    assert game.get(plates, "Plates", "wasDropped"), "the tiles are up"
    shot(game, "show_tiles")
    game.step(60)
    assert game.find(name="Cake(Clone)"), "the cake comes"
    shot(game, "show_crumbling")
    game.step(90)
    shot(game, "show_cake")
    game.step(360)
    assert not game.get(show, "CodeChecker", "unlocked"), "the show ends"
    assert reachable(game, "Default"), "the menu comes back"
    assert not reachable(game, "Code Field"), "and the field has gone"
    shot(game, "after_show")


def advertisement(game):
    game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
    game.step(30)
    camera = game.find(name="Main Camera")[0]
    game.set(camera, "AdsManager", "ticker", 0)  # the interval has run out
    game.step(10)
    for i in range(3):
        game.do(**{"do": "spawn", "entry": "Crate", "at": [12 + i, 2]})
        game.step(3)
    for _ in range(200):
        if reachable(game, "Close Advertisement"):
            break
        time.sleep(0.01)
        game.step(1)
    assert reachable(game, "Close Advertisement"), "the third spawn brings the advertisement"
    # The service tells of the opening from its own thread: the game hears of it in a later frame.
    for _ in range(200):
        if game.get(camera, "AdsManager", "paused"):
            break
        time.sleep(0.01)
        game.step(1)
    game.step(2)
    assert game.get(camera, "AdsManager", "paused"), "the game is held while it shows"
    assert game.stats()["timeScale"] == 0
    shot(game, "advertisement")
    game.tap("Close Advertisement")
    for _ in range(200):
        if not game.get(camera, "AdsManager", "paused"):
            break
        time.sleep(0.01)
        game.step(1)
    assert not game.get(camera, "AdsManager", "paused"), "closed, the game is not paused"
    assert not reachable(game, "Close Advertisement"), "the card has gone"
    game.step(120)
    assert game.stats()["timeScale"] == 1, "and time runs again"
    assert game.get(camera, "AdsManager", "ticker") > 100, "the next one waits a whole interval"


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.step(60)
        shot(game, "menu")
        backgrounds(game)
        keypad(game)
        about(game)
        code_field(game)
        advertisement(game)
        errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not errors, errors
        game.quit()
    print("menu extras by driver: ok")


if __name__ == "__main__":
    main()
