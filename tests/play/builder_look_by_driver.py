#!/usr/bin/env python3
"""The builder's look tabs through the driver, by touch: a crate chosen to start from, a picture picked from the
player's pictures folder (a folder of the script's own) and its pixels a unit set, a built-in picture found by its
tag, the hold point switched on and dragged, a glow mask picked, the icon, the name, the page and a custom category
chosen; then the mod saved, and the file written holds what was chosen. Screenshots go to the folder named by
BUILDER_SHOTS.

usage: tests/play/builder_look_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import json
import os
import pathlib
import subprocess
import tempfile

from driver_game import Game, driver_path
from saves_by_driver import cart, png

SHOTS = os.environ.get("BUILDER_SHOTS")


class PicturesGame(Game):
    """The game with its gallery pointed at a folder of pictures."""

    def __init__(self, data, pictures):
        self.proc = subprocess.Popen([driver_path(), "--data", data, "--pictures", pictures, "--size", "1280x720"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True)


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def sunset(x, y):
    """A striped sunset, 96 by 64: sky bands over a dark sea."""
    if y > 44:
        return (20, 40 + y, 70 + y, 255)
    return (250, 120 + 2 * y, 60 + y, 255)


def glow_mask(x, y):
    """The crate's glow mask: a bright cross, the rest clear."""
    return (255, 200, 80, 255) if 20 <= x <= 27 or 20 <= y <= 27 else (0, 0, 0, 0)


def controls_named(game, name):
    return [c for c in game.controls() if c["name"] == name]


def centre(control):
    x, y, w, h = control["rect"]
    return [x + w / 2, y + h / 2]


def main():
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as pictures:
        folder = pathlib.Path(pictures)
        (folder / "holiday").mkdir()
        (folder / "cart.png").write_bytes(png(64, 64, cart))
        (folder / "holiday" / "sunset.png").write_bytes(png(96, 64, sunset))
        (folder / "mask.png").write_bytes(png(48, 48, glow_mask))
        (folder / "huge.png").write_bytes(png(1100, 8, lambda x, y: (90, 90, 90, 255)))
        game = PicturesGame(data, pictures)
        game.do(**{"do": "scene", "name": "ModBuilder"})
        game.step(10)
        game.tap("New")
        game.step(40)
        game.tap_control(controls_named(game, "Face")[0])  # the crate
        game.step(40)
        edited = game.find(name="Crate(Clone)")[0]

        # The picture: a built-in one found by its tag, then one from the gallery and its pixels a unit; a picture
        # too large is refused.
        game.tap("Tab 2")
        game.step(10)
        every = len(controls_named(game, "Face"))
        game.tap("Search")
        game.do(**{"do": "type", "text": "Metal", "submit": True})
        game.step(5)
        found = controls_named(game, "Face")
        assert 0 < len(found) < every, (len(found), every)
        shot(game, "picture-search")
        game.tap_control(found[0])
        game.step(2)
        assert game.get(edited, "SpriteRenderer", "sprite") == "metal_block"
        game.tap("From Gallery")
        game.step(10)
        names = [c["name"] for c in game.controls() if c["kind"] == "Button"]
        assert {"cart.png", "sunset.png", "mask.png", "huge.png"} <= set(names), names
        shot(game, "gallery")
        game.tap("huge.png")
        game.step(5)
        log = [l["text"] for l in game.do(**{"do": "log"})["lines"]]
        assert "Max texture size is 1024x1024" in log, log
        assert game.get(edited, "SpriteRenderer", "sprite") == "metal_block", "a refused picture changes nothing"
        game.tap("From Gallery")
        game.step(10)
        game.tap("sunset.png")
        game.step(5)
        assert game.get(edited, "SpriteRenderer", "sprite") == "Picked"
        game.tap("Value")
        game.do(**{"do": "type", "text": "50", "submit": True})
        game.step(3)
        shot(game, "picked")
        assert game.get(edited, "SpriteRenderer", "sprite") == "Picked"

        # The file information: icon, name, page and a category of the player's own.
        game.tap("Tab 3")
        game.step(10)
        game.tap("Picker")
        game.step(10)
        game.tap("cart.png")
        game.step(3)
        game.tap("Name")
        game.do(**{"do": "type", "text": "Sunset Box!", "submit": True})
        game.step(3)
        game.tap("Type")
        game.step(5)
        shot(game, "file-type")
        game.tap_control(game.control_entry("Option 4", "Machines"))
        game.step(5)
        game.tap("Category")
        game.step(5)
        options = [c["text"] for c in game.controls() if c["name"].startswith("Option ")]
        assert options == ["Power", "Control", "Custom"], options
        game.tap_control([c for c in game.controls() if c.get("text") == "Custom"][0])
        game.step(10)
        game.tap("Custom Category")
        game.do(**{"do": "type", "text": "Beach Things", "submit": True})
        game.step(3)
        shot(game, "file-tab")
        # Another tab and back: the panel shows what was stored.
        game.tap("Tab 2")
        game.step(5)
        game.tap("Tab 3")
        game.step(10)
        texts = {c["name"]: c.get("text") for c in game.controls()}
        assert texts["Name"] == "Sunset Box", texts
        assert texts["Type"] == "Machines" and texts["Category"] == "Custom", texts
        assert texts["Custom Category"] == "beach things", "kept in lower case"

        # The properties: the hold point switched on and its marker dragged, then typed; a glow mask; no burning;
        # floating.
        game.tap("Tab 4")
        game.step(10)
        assert not game.find(name="Hold Point Marker(Clone)")
        game.tap("Can Be Taken")
        game.step(3)
        marker = game.find(name="Hold Point Marker(Clone)")[0]
        start = game.obj(marker)["screen"]
        game.drag(3, [start, [start[0] + 20, start[1] + 10], [start[0] + 40, start[1] + 25]])
        game.step(3)
        texts = {c["name"]: c.get("text") for c in game.controls()}
        held = [float(texts["X"]), float(texts["Y"])]
        assert held[0] > 0.2 and held[1] > 0.1, held
        shot(game, "hold-point-dragged")
        game.tap("X")
        game.do(**{"do": "type", "text": "0.5", "submit": True})
        game.tap("Y")
        game.do(**{"do": "type", "text": "-0.25", "submit": True})
        game.step(3)
        hold = game.find(name="Hold Point(Clone)")[0]
        assert game.obj(hold)["parent"] == edited
        crate_at = game.obj(edited)["position"]
        hold_at = game.obj(hold)["position"]
        assert abs(hold_at[0] - crate_at[0] - 0.5) < 1e-3 and abs(hold_at[1] - crate_at[1] + 0.25) < 1e-3, hold_at
        marker_at = game.obj(marker)["position"]
        assert abs(marker_at[0] - hold_at[0]) < 1e-3 and abs(marker_at[1] - hold_at[1]) < 1e-3, "the marker follows"
        game.tap("Picker")
        game.step(10)
        game.tap("mask.png")
        game.step(3)
        floated = game.obj(edited)["layer"] == 8
        game.tap("Can Burn")
        game.tap("Can Float")
        game.step(3)
        assert game.get(edited, "Properties", "canBeTaken") is True
        assert game.get(edited, "Properties", "canBurn") is False
        assert (game.obj(edited)["layer"] == 8) != floated, "the switch puts it on or off the floating layer"
        shot(game, "properties-tab")

        # Breaking into pieces: the crate breaks already, so its window shows at once and no button offers it; its
        # numbers typed, an effect and its colour chosen.
        game.tap("Tab 5")
        game.step(10)
        assert not [c for c in game.controls() if c["name"] == "Breakable"], "no button for a behaviour it has"
        assert [c["text"] for c in game.controls() if c["name"] == "Field"] == ["12", "50"]
        game.tap("Field")
        game.do(**{"do": "type", "text": "20", "submit": True})
        game.step(2)
        assert game.get(edited, "Breakable", "breakForce") == 20
        game.tap("Choose Effect")
        game.step(10)
        chooser = game.find(component="EffectSelect")[0]
        start_at = game.get(chooser, "EffectSelect", "index")
        game.tap("Previous")
        game.step(3)
        if start_at == 0:
            assert game.get(chooser, "EffectSelect", "index") == 7, "back from no effect goes to the last"
        game.tap("Next")
        game.tap("Next")
        game.step(40)
        shot(game, "effect-chooser")
        game.tap("Colour")
        game.step(30)
        # The wheel, 224 across, sits 24 in from the pop-up's left and 76 down from its top; Cancel sits 320 in
        # from the pop-up's right and 24 up from its bottom (the pop-up is 460 by 560).
        cancel = game.control_entry("Cancel")["rect"]
        left, top = cancel[0] + 320 - 460, cancel[1] - 24 + 560
        game.drag(4, [[left + 24 + 112 + 100, top - 76 - 112]])  # near the rim on the right: red
        game.step(2)
        shot(game, "effect-colour")
        game.tap("Apply")  # the colour pop-up's, on top
        game.step(30)
        game.tap("Apply")  # the chooser's
        game.step(5)
        shot(game, "behaviours-tab")
        effect = game.get(edited, "Breakable", "onDestroyEffect")
        colour = game.get(edited, "Breakable", "paintColor")
        assert effect and colour[0] > 0.9 and colour[1] < 0.2, (effect, colour)

        # Saved with the top bar's Save: the file holds what was chosen.
        game.tap("Save")
        game.step(30)
        shot(game, "saved")
        log = [l["text"] for l in game.do(**{"do": "log"})["lines"]]
        saved = pathlib.Path(data) / "Mods" / "Sunset Box.zuvmod"
        assert saved.exists(), log
        mod = json.loads(saved.read_text())
        assert (mod["type"], mod["category"], mod["customCategory"]) == ("Machines", "Custom", "beach things"), mod
        assert (mod["mainTextureWidth"], mod["mainTextureHeight"], mod["pixelsPerUnit"]) == (96, 64, 50), mod
        assert (mod["iconWidth"], mod["iconHeight"]) == (64, 64), "the cart is the icon"
        assert mod["canBeTaken"] and not mod["canBurn"] and mod["canGlow"] and mod["glowMap"], mod["glowMap"][:4]
        grab = mod["grabPosition"]
        assert abs(grab["x"] - 0.5) < 1e-3 and abs(grab["y"] + 0.25) < 1e-3, grab
        assert mod["canFloat"] != floated
        assert mod["breakable"]["breakForce"] == 20 and mod["breakable"]["effect"] == effect, mod["breakable"]

        # The playground offers the saved mod on its page, under the category of the player's own.
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(60)
        entries = game.do(**{"do": "catalogue"})["entries"]
        ours = [e for e in entries if e["name"] == "Sunset Box"]
        assert ours and ours[0]["page"] == "Machines", (ours, entries[-5:])
        assert ours[0]["category"] == "beach things"
        spawned = game.do(**{"do": "spawn", "entry": "Sunset Box", "at": [10, 3]})["ids"]
        assert spawned, "it spawns"
        game.step(60)
        assert game.get(spawned[0], "Properties", "canBeTaken") is True
        shot(game, "playground")
        game.quit()
        print("builder look by driver: ok")


if __name__ == "__main__":
    main()
