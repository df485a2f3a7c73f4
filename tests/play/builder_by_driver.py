#!/usr/bin/env python3
"""The mod builder through the driver, as a player meets it: from the menu into the builder, a crate chosen to start
from, its box collider sized by a corner handle and by typed numbers, then a circle, a capsule and a polygon added
and shaped by their handles and fields, the polygon pulled concave and given a new point, and materials chosen from
the rows' dropdowns; then the mod is saved, discarded and opened again from the saved mods. Every collider is checked on the edited object as the engine holds it. Screenshots go to the
folder named by BUILDER_SHOTS, when it is set.

usage: tests/play/builder_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import os
import tempfile

from driver_game import Game

SHOTS = os.environ.get("BUILDER_SHOTS")
PIXELS_PER_UNIT = 144  # the builder's view at its starting zoom on a 720 pixel high screen


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def near(a, b, tolerance=0.02):
    return abs(a - b) <= tolerance


class Builder:
    def __init__(self, game):
        self.game = game

    def controls(self, name=None, kind=None):
        return [c for c in self.game.controls() if (name is None or c["name"] == name) and (kind is None or c["kind"] == kind)]

    def choose(self, dropdown, option):
        """Opens a dropdown and taps one of its options."""
        self.game.tap_control(dropdown)
        self.game.step(10)
        items = [c for c in self.game.controls() if c["text"] == option and c["kind"] == "Button"]
        assert items, f"no option {option!r} in the open list"
        self.game.tap_control(items[0])
        self.game.step(10)

    def scroll_list(self, pixels):
        """Drags the collider list up by some pixels, from its empty right margin."""
        x, y, w, h = self.game.control_entry("Add Collider")["rect"]
        start = [x + w - 8, y + h + 60]
        self.game.drag(5, [start] + [[start[0], start[1] + pixels * i / 6] for i in range(1, 7)], rest=1)
        self.game.step(60)

    def rows(self):
        return self.controls("Shape", "Dropdown")

    def add_collider(self, shape, scroll):
        """Adds a collider row, scrolls the list to it and gives it a shape."""
        self.game.tap("Add Collider")
        self.game.step(4)
        self.scroll_list(scroll)
        self.choose(self.rows()[-1], shape)
        self.game.step(4)

    def type_into(self, field, text):
        self.game.tap_control(field)
        self.game.step(2)
        self.game.do(**{"do": "type", "text": text, "submit": True})
        self.game.step(3)

    def handle(self, box_name, handle_name):
        """The screen point of a handle of a resize box (the last box of that kind)."""
        box = self.game.find(name=box_name)[-1]
        ids = self.game.find(name=handle_name, under=box)
        assert ids, f"no handle {handle_name!r} on {box_name!r}"
        return self.game.obj(ids[0])["screen"], ids[0]

    def drag_handle(self, at, by, steps=6):
        points = [at] + [[at[0] + by[0] * i / steps, at[1] + by[1] * i / steps] for i in range(1, steps + 1)]
        self.game.drag(4, points, frames_between=2, rest=1)
        self.game.step(4)


def main():
    data = tempfile.mkdtemp()
    game = Game(data)
    b = Builder(game)
    game.do(**{"do": "scene", "name": "Menu"})
    game.step(90)
    shot(game, "menu")
    game.tap("Mod Builder")
    game.step(120)
    assert game.find(name="Builder Settings"), "the builder scene is open"
    assert os.path.isdir(os.path.join(data, "Mods")), "the mods folder is made"
    shot(game, "builder_empty")

    game.tap("New")
    game.step(40)
    faces = b.controls("Face")
    assert len(faces) == 9, f"nine objects to start from, saw {len(faces)}"
    shot(game, "chooser")
    game.tap_control(faces[0])
    game.step(40)
    [crate] = game.find(name="Crate(Clone)")
    assert game.get(crate, "RigidBody", "bodyType") in (2, "Static"), "the edited object stands still"
    assert len(b.rows()) == 1, "one row for the crate's box"

    # The box: a corner dragged out by half a unit each way, then typed numbers.
    at, _ = b.handle("Box Resize Box(Clone)", "Top Right")
    b.drag_handle(at, [PIXELS_PER_UNIT / 2, PIXELS_PER_UNIT / 2])
    w, h = game.get(crate, "BoxCollider", "size")
    assert near(w, 1.1, 0.05) and near(h, 1.1, 0.05), f"the corner sized the box: {w} x {h}"
    fields = b.controls(kind="TextField")
    b.type_into(fields[2], "1.4")
    b.type_into(fields[3], "0.8")
    b.type_into(fields[1], "0.1")
    game.step(3)
    w, h = game.get(crate, "BoxCollider", "size")
    ox, oy = game.get(crate, "BoxCollider", "offset")
    assert near(w, 1.4, 1e-3) and near(h, 0.8, 1e-3), f"typed size: {w} x {h}"
    assert near(oy, 0.1, 1e-3), f"typed offset: {ox}, {oy}"
    b.choose(b.controls("Material", "Dropdown")[0], "Metal")
    assert game.get(crate, "BoxCollider", "material") == "8G Metal"
    shot(game, "box")

    # A circle: a new row's shape changed, its right handle pulled out, its radius typed.
    b.add_collider("Circle", 400)
    at, _ = b.handle("Circle Resize Box(Clone)", "Right")
    b.drag_handle(at, [PIXELS_PER_UNIT / 2, 0])
    radius = game.get(crate, "CircleCollider", "radius")
    assert near(radius, 0.75, 0.05), f"a half unit wider box gives a radius of 0.75, not {radius}"
    b.type_into(b.controls(kind="TextField")[-1], "0.4")
    assert near(game.get(crate, "CircleCollider", "radius"), 0.4, 1e-3)
    b.choose(b.controls("Material", "Dropdown")[-1], "Glass")
    assert game.get(crate, "CircleCollider", "material") == "5I Glass"
    shot(game, "circle")

    # A capsule: pulled wide by its right handle it lies down.
    b.add_collider("Capsule", 400)
    at, _ = b.handle("Capsule Resize Box(Clone)", "Right")
    b.drag_handle(at, [PIXELS_PER_UNIT, 0])
    cw, ch = game.get(crate, "CapsuleCollider", "size")
    assert near(cw, 1.5, 0.05) and near(ch, 1.0, 0.05), f"the capsule is {cw} x {ch}"
    assert game.get(crate, "CapsuleCollider", "direction") in (1, "Horizontal")
    shot(game, "capsule")

    # A polygon: its corner pulled in past the middle makes it concave; then a point is added on an edge.
    b.add_collider("Polygon", 600)
    box = game.find(name="Polygon Resize Box(Clone)")[-1]
    handles = game.find(name="Point Handle(Clone)", under=box)
    assert len(handles) == 4
    corner = game.obj(handles[2])["screen"]
    b.drag_handle(corner, [-PIXELS_PER_UNIT * 0.75, -PIXELS_PER_UNIT * 0.75])
    [path] = game.get(crate, "PolygonCollider", "paths")
    assert near(path[2][0], -0.25, 0.03) and near(path[2][1], -0.25, 0.03), f"the corner went in: {path[2]}"
    b.scroll_list(600)
    game.tap("Add Point")
    game.step(2)
    bottom = game.obj(handles[0])["screen"], game.obj(handles[1])["screen"]
    target = [(bottom[0][0] + bottom[1][0]) / 2, bottom[0][1] - 12]
    game.drag(6, [[target[0] + 20, target[1]], [target[0] + 10, target[1]], target], rest=1)
    game.step(4)
    [path] = game.get(crate, "PolygonCollider", "paths")
    assert len(path) == 5, f"a point was added: {path}"
    assert near(path[1][0], 0, 0.03) and near(path[1][1], -0.5, 0.03), f"between the first two, on the edge: {path[1]}"
    shot(game, "polygon")

    # Saved, thrown away and opened again: the file keeps all four colliders.
    game.tap("Save")
    game.step(20)
    assert os.path.isfile(os.path.join(data, "Mods", "Untitled.zuvmod")), "saved under the builder's file name"
    texts = [t["text"] for t in game.do(**{"do": "ui"})["texts"]]
    assert "Saved" in texts, f"the message strip says so: {texts}"
    shot(game, "saved")
    game.tap("Discard")
    game.step(30)
    assert not game.find(name="Crate(Clone)"), "discarded"
    assert not b.rows(), "and its tab closed"
    game.tap("Open")
    game.step(40)
    shot(game, "saved_mods")
    faces = b.controls("Face")
    assert len(faces) == 1, f"one saved mod, saw {len(faces)}"
    game.tap_control(faces[0])
    game.step(40)
    [mod] = game.find(name="Mod Object(Clone)")
    kinds = [c for c in game.obj(mod)["components"] if str(c).endswith("Collider")]
    assert sorted(kinds) == ["BoxCollider", "CapsuleCollider", "CircleCollider", "PolygonCollider"], kinds
    assert b.rows(), "listed in its tab"
    shot(game, "reopened")

    log = game.do(**{"do": "log"})["lines"]
    bad = [line for line in log if line.get("level") in ("Error", "Exception")]
    assert not bad, f"errors logged: {bad}"
    game.quit()
    print("builder by driver: ok")


if __name__ == "__main__":
    main()
