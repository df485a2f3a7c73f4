#!/usr/bin/env python3
"""A mod's whole life through the driver, by touch, in one play-through: from the menu into the builder; a crate to
start from, a picture from the player's gallery and its pixels a unit; a box, a circle, a capsule and a concave
polygon shaped by handle and by number, their materials chosen (light ones, so that a hand can lift the beacon); the
hold point, a glow mask, the icon, name, page and a category of the player's own; saved. In the playground the mod is
offered on the first visit, spawns, rests on its outline, weighs what its colliders' materials say, glows by its mask
and is held by a human; the human holding it is saved as a contraption. After a restart the contraption comes back
with the mod, the builder opens the mod as it was left, and a change saved over it (the builder asks first) is what
the next playground spawns. Screenshots go to the folder named by MOD_STORY_SHOTS.

usage: tests/play/mod_story_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import json
import math
import os
import pathlib
import struct
import tempfile
import zlib

from builder_by_driver import PIXELS_PER_UNIT, Builder, near
from builder_look_by_driver import PicturesGame, controls_named
from menu_by_driver import Player, close_tutorials
from mods_by_driver import errors, hand_takes, wait_for_mods
from saves_by_driver import png

SHOTS = os.environ.get("MOD_STORY_SHOTS")
WIDTH, HEIGHT, UNIT = 64, 96, 64  # the beacon's picture: one unit wide, a unit and a half tall
FOOT = 16  # clear rows under the beacon: its outline's bottom lies half a unit below the centre, the picture's 0.75

# The materials the builder offers, in its order, and what a unit of area of each weighs (by its code).
MATERIALS = ["1A Cloth", "2E Dishes", "3F Flesh", "4H Fruit", "5I Glass", "6G Armour", "7A Fibre", "8G Metal",
             "9J Paper", "AK Rubber", "CL Stock", "DL Wood", "FM Concrete"]
DENSITY = {"1": 10.75, "2": 18, "3": 1, "4": 13.2, "5": 12.5, "7": 10.75, "8": 31.2, "9": 13.6, "A": 16.8,
           "C": 13.2, "D": 12.8, "F": 25}

STEEL = [(27, 32, 40, 255), (58, 67, 79, 255), (85, 96, 109, 255), (113, 125, 138, 255), (151, 163, 174, 255)]
AMBER = [(122, 59, 18, 255), (217, 130, 43, 255), (242, 184, 75, 255), (255, 233, 163, 255)]


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def beacon(x, y):
    """A warning beacon from the top left, standing on the picture's sixteenth row from the bottom (its outline's
    foot): a steel foot, an amber dome lit from the top left, a steel cap."""
    up = HEIGHT - 1 - y - FOOT  # rows above the foot
    cx = x - 31.5
    if up < 0:
        return (0, 0, 0, 0)
    if up < 24:  # the foot, a steel block with a dark rim and a lit left face
        if abs(cx) > 30:
            return (0, 0, 0, 0)
        if abs(cx) > 28 or up < 2 or up > 21:
            return STEEL[0]
        return STEEL[4] if cx < -20 else STEEL[3] if cx < 0 else STEEL[2] if cx < 20 else STEEL[1]
    if in_dome(x, y):
        r = math.hypot(cx / 24, (up - 24) / 46)
        if r > 0.93:
            return AMBER[0]
        glint = math.hypot((cx + 9) / 5, (up - 52) / 8) < 1
        return AMBER[3] if glint else AMBER[2] if cx < -4 else AMBER[1]
    if 70 <= up < 78 and abs(cx) <= 8:  # the cap
        return STEEL[0] if abs(cx) > 6 or up == 77 else STEEL[3]
    return (0, 0, 0, 0)


def in_dome(x, y):
    up = HEIGHT - 1 - y - FOOT
    return 24 <= up < 70 and math.hypot((x - 31.5) / 24, (up - 24) / 46) <= 1


def dome_mask(x, y):
    """The glow mask: the dome alone."""
    return (255, 210, 120, 255) if in_dome(x, y) else (0, 0, 0, 0)


def read_png(path):
    """The width, height and RGBA rows (top first) of an 8-bit RGB or RGBA PNG."""
    data = pathlib.Path(path).read_bytes()
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    step = 4 if colour == 6 else 3
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width * step)
    for y in range(height):
        line = raw[y * (width * step + 1):(y + 1) * (width * step + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(len(row)):
            a = row[i - step] if i >= step else 0
            b, c = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        previous = row
    return width, height, rows, step


def brightness(path, at, half=6):
    """The mean of red, green and blue over a small square of a screenshot around a screen point."""
    width, height, rows, step = read_png(path)
    values = [sum(rows[y][x * step:x * step + 3]) / 3 for y in range(int(at[1]) - half, int(at[1]) + half)
              for x in range(int(at[0]) - half, int(at[0]) + half)]
    return sum(values) / len(values)


def area(collider):
    """A stored collider's area, as the game weighs it."""
    kind, (w, h) = collider["colliderIndex"], (collider["size"]["x"], collider["size"]["y"])
    if kind == 0:
        return w * h
    if kind == 1:
        return math.pi * w * w
    if kind == 2:
        across, along = min(w, h), max(w, h)
        return math.pi * (across / 2) ** 2 + (along - across) * across
    p = [(q["x"], q["y"]) for q in collider["points"]]
    return abs(sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p)))) / 2


def expected_mass(mod):
    colliders = [json.loads(c) for c in mod["collidersJson"]]
    return sum(area(c) * DENSITY.get(MATERIALS[c["materialIndex"]][0], 1) for c in colliders)


def into_builder(game):
    game.tap("Mod Builder")
    game.step(120)
    assert game.stats()["scene"] == "ModBuilder"


def into_playground(game):
    """Home to the menu, then the Default map's card; waits for the mods to load and the catalogue to be put away."""
    game.tap("Home")
    game.step(150)
    assert game.stats()["scene"] == "Menu"
    game.tap("Default")
    game.step(30)
    assert game.stats()["scene"] == "Playground"
    wait_for_mods(game)
    close_tutorials(game)


def tap_texted(game, text):
    game.tap_control([c for c in game.controls() if c.get("text") == text][0])


def build(game, b):
    """The colliders, by handle and by number, each with its material."""
    game.tap("New")
    game.step(40)
    game.tap_control(controls_named(game, "Face")[0])  # the crate
    game.step(40)
    [crate] = game.find(name="Crate(Clone)")

    at, _ = b.handle("Box Resize Box(Clone)", "Top Right")
    b.drag_handle(at, [PIXELS_PER_UNIT / 2, PIXELS_PER_UNIT / 2])
    w, h = game.get(crate, "BoxCollider", "size")
    assert near(w, 1.1, 0.05) and near(h, 1.1, 0.05), f"the corner sized the box: {w} x {h}"
    fields = b.controls(kind="TextField")
    b.type_into(fields[2], "1.0")
    b.type_into(fields[3], "0.5")
    b.type_into(fields[0], "0")  # the corner moved the centre along with it: back to the middle
    b.type_into(fields[1], "-0.25")
    w, h = game.get(crate, "BoxCollider", "size")
    assert near(w, 1.0, 1e-3) and near(h, 0.5, 1e-3), f"typed size: {w} x {h}"
    b.choose(b.controls("Material", "Dropdown")[0], "Armour")

    b.add_collider("Circle", 400)
    at, _ = b.handle("Circle Resize Box(Clone)", "Right")
    b.drag_handle(at, [PIXELS_PER_UNIT / 2, 0])
    assert near(game.get(crate, "CircleCollider", "radius"), 0.75, 0.05)
    b.type_into(b.controls(kind="TextField")[-3], "0")
    b.type_into(b.controls(kind="TextField")[-1], "0.12")
    assert near(game.get(crate, "CircleCollider", "radius"), 0.12, 1e-3)
    b.choose(b.controls("Material", "Dropdown")[-1], "Glass")

    b.add_collider("Capsule", 400)
    at, _ = b.handle("Capsule Resize Box(Clone)", "Right")
    b.drag_handle(at, [PIXELS_PER_UNIT, 0])
    cw, ch = game.get(crate, "CapsuleCollider", "size")
    assert near(cw, 1.5, 0.05) and near(ch, 1.0, 0.05), f"the capsule is {cw} x {ch}"
    for field, value in zip(b.controls(kind="TextField")[-4:], ("0", "-0.2", "1.0", "0.6")):
        b.type_into(field, value)  # a flat capsule across the foot
    shape = game.get(crate, "CapsuleCollider", "offset") + game.get(crate, "CapsuleCollider", "size")
    assert [round(v, 3) for v in shape] == [0, -0.2, 1.0, 0.6], shape
    b.choose(b.controls("Material", "Dropdown")[-1], "Flesh")

    b.add_collider("Polygon", 600)
    box = game.find(name="Polygon Resize Box(Clone)")[-1]
    handles = game.find(name="Point Handle(Clone)", under=box)
    corner = game.obj(handles[2])["screen"]
    b.drag_handle(corner, [-PIXELS_PER_UNIT * 0.75, -PIXELS_PER_UNIT * 0.75])
    [path] = game.get(crate, "PolygonCollider", "paths")
    assert near(path[2][0], -0.25, 0.03) and near(path[2][1], -0.25, 0.03), f"the corner went in: {path[2]}"
    b.scroll_list(600)
    b.choose(b.controls("Material", "Dropdown")[-1], "Flesh")
    materials = [game.get(crate, kind, "material") for kind in
                 ("BoxCollider", "CircleCollider", "CapsuleCollider", "PolygonCollider")]
    assert materials == ["6G Armour", "5I Glass", "3F Flesh", "3F Flesh"], materials
    shot(game, "colliders")
    return crate


def look(game, crate):
    """The picture and its pixels a unit, the file information, the hold point and the glow mask."""
    game.tap("Tab 2")
    game.step(10)
    game.tap("From Gallery")
    game.step(10)
    game.tap("beacon.png")
    game.step(5)
    assert game.get(crate, "SpriteRenderer", "sprite") == "Picked"
    game.tap("Value")
    game.do(**{"do": "type", "text": str(UNIT), "submit": True})
    game.step(3)

    game.tap("Tab 3")
    game.step(10)
    game.tap("Picker")
    game.step(10)
    game.tap("icon.png")
    game.step(3)
    game.tap("Name")
    game.do(**{"do": "type", "text": "Beacon", "submit": True})
    game.step(3)
    game.tap("Type")
    game.step(5)
    game.tap_control(game.control_entry("Option 4", "Machines"))
    game.step(5)
    game.tap("Category")
    game.step(5)
    tap_texted(game, "Custom")
    game.step(10)
    game.tap("Custom Category")
    game.do(**{"do": "type", "text": "Warning Lights", "submit": True})
    game.step(3)

    game.tap("Tab 4")
    game.step(10)
    game.tap("Can Be Taken")
    game.step(3)
    game.tap("X")
    game.do(**{"do": "type", "text": "0", "submit": True})
    game.tap("Y")
    game.do(**{"do": "type", "text": "0.62", "submit": True})  # the cap
    game.step(3)
    game.tap("Picker")
    game.step(10)
    game.tap("mask.png")
    game.step(3)
    if game.get(crate, "Properties", "canBurn"):
        game.tap("Can Burn")  # a lamp glows, it does not catch fire
        game.step(3)
    assert game.get(crate, "Properties", "canGlow") is True and game.get(crate, "Properties", "canBurn") is False
    shot(game, "look")


def save(game, data, confirm=False):
    game.tap("Save")
    game.step(20)
    if confirm:
        texts = [t["text"] for t in game.do(**{"do": "ui"})["texts"]]
        assert "A mod of this name is saved already. Save over it?" in texts, texts
        shot(game, "overwrite-asks")
        game.tap("Confirm")
        game.step(20)
    texts = [t["text"] for t in game.do(**{"do": "ui"})["texts"]]
    assert "Saved" in texts, texts
    return json.loads((pathlib.Path(data) / "Mods" / "Beacon.zuvmod").read_text())


def spawn_and_weigh(game, p, mod, at):
    """Spawns the mod beside a crate; checks its mass and the height it rests at. Returns its id."""
    crate = p.spawn("Crate", [at[0] - 2.5, 2])
    beacon_id = p.spawn("Beacon", at)
    game.step(200)
    mass = game.get(beacon_id, "RigidBody", "mass")
    want = expected_mass(mod)
    assert abs(mass - want) < 0.02 * want, f"the beacon weighs {mass:.3f}, its colliders say {want:.3f}"
    floor = game.obj(crate)["position"][1] - 0.3
    rest = game.obj(beacon_id)["position"][1] - floor
    # The box's, the capsule's and the polygon's bottoms lie half a unit below the centre; the picture's, 0.75.
    assert 0.46 < rest < 0.53, f"the beacon rests {rest:.3f} above the floor"
    return beacon_id, mass, rest


def first_run(data, pictures, work):
    game = PicturesGame(data, pictures)
    game.step(60)
    assert game.stats()["scene"] == "Menu"
    into_builder(game)
    b = Builder(game)
    crate = build(game, b)
    look(game, crate)
    mod = save(game, data)
    assert (mod["type"], mod["category"], mod["customCategory"]) == ("Machines", "Custom", "warning lights"), mod
    assert (mod["mainTextureWidth"], mod["mainTextureHeight"], mod["pixelsPerUnit"]) == (WIDTH, HEIGHT, UNIT)
    assert (mod["iconWidth"], mod["iconHeight"]) == (64, 64)
    colliders = [json.loads(c) for c in mod["collidersJson"]]
    assert [c["colliderIndex"] for c in colliders] == [0, 1, 2, 3]
    assert [c["position"]["x"] for c in colliders[:3]] == [0, 0, 0], "each typed back to the middle"
    assert mod["canGlow"] and mod["glowMap"] and mod["canBeTaken"] and not mod["canBurn"], mod["glowMap"][:3]
    shot(game, "saved")

    into_playground(game)
    entries = [e for e in game.do(**{"do": "catalogue"})["entries"] if e["name"] == "Beacon"]
    assert entries and entries[0]["page"] == "Machines" and entries[0]["category"] == "warning lights", entries
    game.tap("Handle")  # the catalogue slides out of the way
    game.step(40)
    p = Player(game)
    beacon_id, mass, rest = spawn_and_weigh(game, p, mod, [7, 1.5])
    obj = game.obj(beacon_id)
    assert sorted(c for c in obj["components"] if c.endswith("Collider")) == [
        "BoxCollider", "CapsuleCollider", "CircleCollider", "PolygonCollider"], obj["components"]
    print(f"  first visit: mass {mass:.3f} (colliders say {expected_mass(mod):.3f}), rests {rest:.3f} up")
    shot(game, "spawned")

    # Hot, the dome (in the mask) lights up and the steel foot (outside it) does not.
    game.do(**{"do": "set", "id": p.camera, "component": "Camera", "field": "size", "value": 1.6})
    game.do(**{"do": "place", "id": p.camera, "at": [7, 1.0, -10]})
    game.step(2)
    centre = p.screen(beacon_id)
    per_unit = 720 / (2 * 1.6)
    # Screen points count up from the bottom, a screenshot's rows down from the top.
    dome, foot = [centre[0] + 4, 720 - centre[1] - 0.05 * per_unit], [centre[0] + 4, 720 - centre[1] + 0.62 * per_unit]
    glows = {}
    for name, heat in (("cold", 20), ("glowing", 1700)):
        game.set(beacon_id, "Properties", "temperature", heat)
        game.step(3)
        path = os.path.join(SHOTS or work, f"beacon-{name}.png")
        game.do(**{"do": "shot", "path": path})
        glows[name] = brightness(path, dome), brightness(path, foot)
    (dome_cold, foot_cold), (dome_hot, foot_hot) = glows["cold"], glows["glowing"]
    print(f"  glow: dome {dome_cold:.0f} -> {dome_hot:.0f}, foot {foot_cold:.0f} -> {foot_hot:.0f}")
    # The heat's light warms the whole view a little; the mask's glow comes on top of that, on the dome alone.
    assert dome_hot - dome_cold > foot_hot - foot_cold + 15, "the dome glows and the foot does not"
    game.set(beacon_id, "Properties", "temperature", 20)
    game.do(**{"do": "set", "id": p.camera, "component": "Camera", "field": "size", "value": 5})
    game.do(**{"do": "place", "id": p.camera, "at": [10, 4, -10]})

    human = hand_takes(game, p, beacon_id)
    game.step(2)
    shot(game, "held")

    a, c = p.screen(human), p.screen(beacon_id)
    selected = p.select([min(a[0], c[0]) - 90, max(a[1], c[1]) + 110], [max(a[0], c[0]) + 90, min(a[1], c[1]) - 70])
    assert beacon_id in selected, selected
    p.long_press(p.screen(beacon_id))
    assert p.menu_open(), "the beacon's menu opened"
    game.tap_control(p.entry("Save"))
    game.step(30)
    game.tap("Name")
    game.do(**{"do": "type", "text": "Lookout"})
    game.step(2)
    game.tap("Save")
    game.step(30)
    stored = json.loads((pathlib.Path(data) / "Saves" / "Lookout.zuvsave").read_text())
    ids = [c["saveObjects"]["modedObjectId"] for c in stored["saveObjectContainers"]]
    assert mod["uniqueId"] in ids, ids
    assert not errors(game), errors(game)
    game.quit()
    return mod


def second_run(data, pictures, mod):
    game = PicturesGame(data, pictures)
    game.step(60)
    # The contraption first: the playground loads the mods, and the saved beacon comes back in the human's hand.
    game.tap("Default")
    game.step(30)
    wait_for_mods(game)
    close_tutorials(game)
    before = set(game.find(component="ModedObjectData"))
    game.do(**{"do": "spawn", "entry": "Lookout", "at": [6, 2]})
    game.step(60)
    back = [i for i in game.find(component="ModedObjectData") if i not in before]
    assert len(back) == 1 and game.get(back[0], "ModedObjectData", "id") == mod["uniqueId"], back
    game.tap("Handle")
    game.step(40)
    shot(game, "contraption-restored")

    # The builder opens the mod as it was left.
    game.tap("Home")
    game.step(150)
    into_builder(game)
    b = Builder(game)
    game.tap("Open")
    game.step(40)
    faces = b.controls("Face")
    assert len(faces) == 1, f"one saved mod, saw {len(faces)}"
    game.tap_control(faces[0])
    game.step(40)
    [edited] = game.find(name="Mod Object(Clone)")
    obj = game.obj(edited)
    assert sorted(c for c in obj["components"] if c.endswith("Collider")) == [
        "BoxCollider", "CapsuleCollider", "CircleCollider", "PolygonCollider"], obj["components"]
    w, h = game.get(edited, "BoxCollider", "size")
    assert near(w, 1.0, 1e-3) and near(h, 0.5, 1e-3), f"the box as it was saved: {w} x {h}"
    assert game.get(edited, "BoxCollider", "material") == "6G Armour"
    assert near(game.get(edited, "CircleCollider", "radius"), 0.12, 1e-3)
    assert game.get(edited, "Properties", "canBeTaken") is True and game.get(edited, "Properties", "canGlow") is True
    game.tap("Tab 3")
    game.step(10)
    texts = {c["name"]: c.get("text") for c in game.controls()}
    assert texts["Name"] == "Beacon" and texts["Type"] == "Machines", texts
    assert texts["Custom Category"] == "warning lights", texts
    shot(game, "reopened")

    # The change: the box made of metal and wider. Saving asks before it replaces the file.
    game.tap("Tab 1")
    game.step(10)
    fields = b.controls(kind="TextField")
    b.type_into(fields[2], "1.4")
    b.choose(b.controls("Material", "Dropdown")[0], "Metal")
    changed = save(game, data, confirm=True)
    assert changed["uniqueId"] == mod["uniqueId"], "a mod saved over keeps its id"
    box = json.loads(changed["collidersJson"][0])
    assert near(box["size"]["x"], 1.4, 1e-4) and MATERIALS[box["materialIndex"]] == "8G Metal", box

    # In the playground of the same run, the beacon spawned is the changed one.
    into_playground(game)
    game.tap("Handle")
    game.step(40)
    p = Player(game)
    beacon_id, mass, rest = spawn_and_weigh(game, p, changed, [7, 1.5])
    assert mass > expected_mass(mod) + 15, f"the metal box weighs in: {mass:.3f}"
    print(f"  after the change: mass {mass:.3f} (colliders say {expected_mass(changed):.3f}), rests {rest:.3f} up")
    shot(game, "changed")
    assert not errors(game), errors(game)
    game.quit()


def main():
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as pictures, \
            tempfile.TemporaryDirectory() as work:
        folder = pathlib.Path(pictures)
        (folder / "beacon.png").write_bytes(png(WIDTH, HEIGHT, beacon))
        (folder / "mask.png").write_bytes(png(WIDTH, HEIGHT, dome_mask))
        # The icon: the beacon drawn a little larger, its clear rows left out.
        (folder / "icon.png").write_bytes(png(64, 64, lambda x, y: beacon(int(32 + (x - 32) * 1.25), int(y * 1.25))))
        mod = first_run(data, pictures, work)
        second_run(data, pictures, mod)
    print("mod story by driver: ok")


if __name__ == "__main__":
    main()
