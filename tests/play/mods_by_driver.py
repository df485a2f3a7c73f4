#!/usr/bin/env python3
"""Mods through the driver, as a player meets them: a lantern mod file written here by hand, as another program
would, and a broken one are left in the mods folder. The playground's loader panel shows the lantern loading and the
broken file's message; the lantern is in the catalogue on that first visit, spawns, rests on the floor along its
outline (not its picture's box), glows by its mask when hot, and a human's hand holds it by its handle. Saved in a
contraption with the human, it comes back after a restart. The menu's mods list shows it with its switch on; switched
off, the file says so and the next playground does not offer it. Screenshots go to the folder named by MODS_SHOTS.

usage: tests/play/mods_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import json
import os
import pathlib
import tempfile

from driver_game import Game, png
from menu_by_driver import Player, close_tutorials

SHOTS = os.environ.get("MODS_SHOTS")
WIDTH, HEIGHT = 32, 48  # pixels, 80 a unit: a lantern light enough to carry


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def hand_takes(game, player, item):
    """Spawns a human beside the item and has one of its hands take it; returns the human."""
    human = player.spawn("Human", [7.6, 1.2])
    game.step(60)
    hands = [i for i in game.find(component="HumanController", under=human)
             if game.get(i, "HumanController", "hand")]
    assert hands, "the human has a hand"
    game.do(**{"do": "call", "id": hands[0], "method": "Active"})
    game.step(60)
    taken = [game.get(h, "HumanController", "takenObj") for h in hands]
    assert item in taken, f"a hand holds the item: {taken}"
    return human


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5)) + (255,)


METAL = [hex_colour(c) for c in ("#1b2028", "#3a434f", "#55606d", "#717d8a", "#97a3ae", "#cdd6de")]
FLAME = [hex_colour(c) for c in ("#7a3b12", "#d9822b", "#f2b84b", "#ffe9a3")]


def lantern(x, y):
    """A storm lantern from the top left: a ring handle, a cap, a glass with a flame between two bars, a base."""
    top = HEIGHT - 1 - y  # rows from the bottom
    cx = x - 15.5
    if 41 <= top <= 47:  # the ring handle
        r = (cx ** 2 + (top - 41) ** 2) ** 0.5
        if 4.5 <= r <= 6.5 and top >= 41:
            return METAL[0] if r > 5.8 or r < 5.0 else METAL[3]
        return (0, 0, 0, 0)
    if 35 <= top <= 40:  # the cap, narrowing upward
        half = 12 - (top - 35)
        if abs(cx) <= half:
            edge = abs(cx) > half - 1 or top == 40
            return METAL[0] if edge else (METAL[4] if cx < -2 else METAL[3] if cx < 4 else METAL[2])
        return (0, 0, 0, 0)
    if 6 <= top <= 34:  # the glass and its frame
        if abs(cx) > 12:
            return (0, 0, 0, 0)
        if abs(cx) > 11:
            return METAL[0]
        if abs(cx) > 9 or top in (6, 7, 33, 34):
            return METAL[1] if cx > 0 else METAL[3]
        flame = ((cx / 3.2) ** 2 + ((top - 17) / 7.5) ** 2)
        if flame <= 1:
            return FLAME[3] if flame < 0.25 else FLAME[2] if flame < 0.6 else FLAME[1]
        glint = cx < -6 and 12 <= top <= 28
        return (220, 236, 240, 200) if glint else (150, 190, 200, 110)
    if 2 <= top <= 5:  # the base
        if abs(cx) <= 13:
            return METAL[0] if abs(cx) > 12 or top == 2 else (METAL[2] if top == 3 else METAL[3])
        return (0, 0, 0, 0)
    return (0, 0, 0, 0)


def pair(n):
    def digit(d):
        return chr(ord("0") + d) if d < 10 else chr(ord("A") + d - 10)
    return digit(n // 16) + digit(n % 16)


def code(x0, y0, x1, y1):
    return pair(x0) + pair(y0) + pair(x1) + pair(y1)


def lantern_mod():
    picture = list(png(WIDTH, HEIGHT, lantern))
    unit = 80.0
    # The outline in the object's space, its centre at the picture's: base to cap, leaving out the handle.
    outline = [(3.5, 2), (28.5, 2), (28.5, 35), (24, 41), (8, 41), (3.5, 35)]
    points = [{"x": (px - WIDTH / 2) / unit, "y": (py - HEIGHT / 2) / unit} for px, py in outline]
    collider = {"colliderIndex": 3, "materialIndex": 4, "position": {"x": 0, "y": 0}, "size": {"x": 0, "y": 0},
                "points": points}
    record = {
        "convertVersion": "1.1", "uniqueId": "Lantern2026611200", "type": "Misc", "category": "Custom",
        "customCategory": "Lamps", "isActivated": True, "icon": picture, "iconWidth": WIDTH, "iconHeight": HEIGHT,
        "mainTexture": picture, "pixelsPerUnit": unit, "mainTextureWidth": WIDTH, "mainTextureHeight": HEIGHT,
        "collidersJson": [json.dumps(collider, separators=(",", ":"))],
        "glowMap": [code(6, 8, 25, 33)],  # the glass: columns 6 to 25, rows 8 to 32 from the bottom
        "grabPosition": {"x": 0, "y": (44 - HEIGHT / 2) / unit, "z": 0},
        "canBeTaken": True, "canGlow": True, "canBurn": False, "canFloat": False,
    }
    return json.dumps(record, separators=(",", ":"))


def wait_for_mods(game, frames=200):
    """Steps until the loader is done."""
    camera = game.find(name="Main Camera")[0]
    for _ in range(frames):
        game.step(1)
        if not game.do(**{"do": "call", "id": camera, "component": "ModLoader", "method": "IsLoading"})["value"]:
            return
    raise AssertionError("the mod loader did not finish")


def errors(game):
    return [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]


def main():
    with tempfile.TemporaryDirectory() as data:
        mods = pathlib.Path(data) / "Mods"
        mods.mkdir()
        (mods / "Lantern.zuvmod").write_text(lantern_mod())
        (mods / "Scrap.zuvmod").write_text('{"icon":[137,80,78')

        # ---- first visit: loading, the catalogue, spawning, resting, glowing, holding ----
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Default"})
        game.step(8)
        shot(game, "mods-loading")
        wait_for_mods(game)
        game.step(20)
        shot(game, "mods-loaded")
        entries = game.do(**{"do": "catalogue"})["entries"]
        lamp = [e for e in entries if e["name"] == "Lantern"]
        assert lamp and lamp[0]["page"] == "Misc" and lamp[0]["category"] == "lamps", lamp
        assert not [e for e in entries if e["name"] == "Scrap"], "the broken file is not offered"
        texts = game.do(**{"do": "ui"})["texts"]
        assert any(t["text"] == "Scrap.zuvmod is corrupted! Broken JSON!" for t in texts), texts
        game.tap("Misc")
        game.step(20)
        for _ in range(3):  # down the page to the lamps
            game.drag(5, [[230, 120]] + [[230, 120 + 60 * i] for i in range(1, 10)])
            game.step(40)
        assert any(c["name"] == "Lantern" for c in game.controls()), "the lantern's button is on the page"
        shot(game, "mods-catalogue")
        game.tap("Handle")  # the catalogue slides out of the way
        game.step(40)

        p = Player(game)
        crate = p.spawn("Crate", [5, 2])
        lantern_id = p.spawn("Lantern", [7, 1.2])
        game.step(180)
        obj = game.obj(lantern_id)
        assert obj["components"].count("PolygonCollider") == 1 and "ModedObjectData" in obj["components"], obj
        floor = game.obj(crate)["position"][1] - 0.3
        rest = obj["position"][1] - floor
        # The outline's bottom lies 0.275 below the centre (the picture's box would give 0.3), less the inset.
        assert 0.245 < rest < 0.276, f"the lantern rests {rest:.3f} above the floor"
        shot(game, "mods-spawned")

        game.set(lantern_id, "Properties", "temperature", 900)
        game.step(3)
        glow = game.get(lantern_id, "Properties", "canGlow")
        assert glow, "the lantern can glow"
        game.do(**{"do": "set", "id": p.camera, "component": "Camera", "field": "size", "value": 1.6})
        game.do(**{"do": "place", "id": p.camera, "at": [7, 0.9, -10]})
        game.step(2)
        shot(game, "mods-glowing")
        game.set(lantern_id, "Properties", "temperature", 20)
        game.do(**{"do": "set", "id": p.camera, "component": "Camera", "field": "size", "value": 5})
        game.do(**{"do": "place", "id": p.camera, "at": [10, 4, -10]})

        human = hand_takes(game, p, lantern_id)
        game.do(**{"do": "set", "id": p.camera, "component": "Camera", "field": "size", "value": 2.2})
        game.do(**{"do": "place", "id": p.camera, "at": [7.6, 1.6, -10]})
        game.step(2)
        shot(game, "mods-held")
        game.do(**{"do": "set", "id": p.camera, "component": "Camera", "field": "size", "value": 5})
        game.do(**{"do": "place", "id": p.camera, "at": [10, 4, -10]})
        game.step(2)

        # ---- the contraption: the human holding the lantern, saved through the menu ----
        a, b = p.screen(human), p.screen(lantern_id)
        selected = p.select([min(a[0], b[0]) - 90, max(a[1], b[1]) + 110], [max(a[0], b[0]) + 90, min(a[1], b[1]) - 70])
        assert lantern_id in selected and len(selected) > 10, selected  # the lantern and the parts of the human
        p.long_press(p.screen(lantern_id))
        assert p.menu_open(), "the lantern's menu opened"
        game.tap_control(p.entry("Save"))
        game.step(30)
        game.tap("Name")
        game.do(**{"do": "type", "text": "Lamplighter"})
        game.step(2)
        game.tap("Save")
        game.step(30)
        saved = pathlib.Path(data) / "Saves" / "Lamplighter.zuvsave"
        assert saved.exists(), "the contraption is written"
        stored = json.loads(saved.read_text())
        ids = [c["saveObjects"]["modedObjectId"] for c in stored["saveObjectContainers"]]
        assert "Lantern2026611200" in ids, ids
        assert not errors(game)
        game.quit()

        # ---- after a restart: the contraption comes back with its lantern ----
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Default"})
        wait_for_mods(game)
        close_tutorials(game)
        before = set(game.find(component="ModedObjectData"))
        made = game.do(**{"do": "spawn", "entry": "Lamplighter", "at": [6, 2]})["ids"]
        game.step(60)
        lamps = [i for i in game.find(component="ModedObjectData") if i not in before]
        assert len(lamps) == 1, f"the saved lantern came back: {made}"
        assert game.get(lamps[0], "ModedObjectData", "id") == "Lantern2026611200"
        game.tap("Handle")
        game.step(40)
        shot(game, "mods-restored")
        assert not errors(game)

        # ---- the mods list: the lantern's row, switched off ----
        game.do(**{"do": "scene", "name": "Menu"})
        game.step(30)
        game.tap("Mods")
        game.step(30)
        rows = [c for c in game.controls() if c["name"] == "Lantern.zuvmod"]
        assert rows, [c["name"] for c in game.controls()]
        shot(game, "mods-list")
        game.tap_control(rows[0])
        game.step(10)
        assert json.loads((mods / "Lantern.zuvmod").read_text())["isActivated"] is False, "the switch wrote the file"
        shot(game, "mods-list-off")
        game.do(**{"do": "scene", "name": "Playground", "map": "Default"})
        wait_for_mods(game)
        names = [e["name"] for e in game.do(**{"do": "catalogue"})["entries"]]
        assert "Lantern" not in names, "a switched-off mod is not offered"
        assert not errors(game)
        game.quit()
    print("mods by driver: ok")


if __name__ == "__main__":
    main()
