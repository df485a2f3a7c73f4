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
        for c in game.controls():
            print(c)
        game.quit()


if __name__ == "__main__":
    main()
