#!/usr/bin/env python3
"""The object menu through the driver, as a player meets it: a finger resting on a crate opens its menu, and so does a
double tap; each entry does its job on the crate, on a selection drawn with a finger, and on a human; the resize
gizmo's handles make a crate taller, wider and larger, and its mass follows; a mirrored human keeps standing with no
bone broken. Screenshots go to the folder named by MENU_SHOTS, when it is set.

usage: tests/play/menu_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import os
import tempfile

from driver_game import Game

GROUND = 0.86  # where a human's root stands on Flatgrass
SHOTS = os.environ.get("MENU_SHOTS")


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def close_tutorials(game):
    game.step(40)
    for _ in range(4):
        if not any(c["name"] == "Close" for c in game.controls()):
            break
        game.tap("Close")
        game.step(40)


class Player:
    def __init__(self, game):
        self.game = game
        self.camera = game.find(name="Main Camera")[0]

    def spawn(self, entry, at):
        ident = self.game.do(**{"do": "spawn", "entry": entry, "at": at})["ids"][0]
        close_tutorials(self.game)
        return ident

    def screen(self, ident):
        return self.game.obj(ident)["screen"]

    def long_press(self, at):
        self.game.touch("down", at)
        self.game.step(20)
        self.game.touch("up", at)
        self.game.step(20)

    def menu_open(self):
        return bool(self.rows())

    def rows(self):
        """The menu's entries within reach: the rows of the list, wider than any other control."""
        return [c for c in self.game.controls() if c["rect"][2] > 200 and c["rect"][3] > 60]

    def entry(self, name):
        """The menu's entry of that name, scrolling the list up to it when it lies below the fourth row."""
        for _ in range(6):
            rows = self.rows()
            assert rows, f"no menu open to find {name!r} in"
            for c in rows:
                if c["name"] == name:
                    return c
            x, y, w, h = min(rows, key=lambda c: c["rect"][1])["rect"]
            start = [x + w / 2, y + h / 2]
            self.game.drag(5, [start] + [[start[0], start[1] + 20 * i] for i in range(1, 8)])
            self.game.step(20)
        raise AssertionError(f"no entry {name!r} in the menu")

    def label(self, name):
        return self.entry(name)["text"]

    def choose(self, ident_or_point, name):
        at = self.screen(ident_or_point) if isinstance(ident_or_point, int) else ident_or_point
        self.long_press(at)
        assert self.menu_open(), f"the menu opened for {name!r}"
        self.game.tap_control(self.entry(name))
        self.game.step(30)
        assert not self.menu_open(), f"the menu closed after {name!r}"

    def select(self, corner_a, corner_b):
        """Rests a finger on empty ground-free space until the selection rectangle opens, and draws it."""
        self.game.touch("down", corner_a)
        self.game.step(20)
        for i in range(1, 11):
            p = [corner_a[0] + (corner_b[0] - corner_a[0]) * i / 10, corner_a[1] + (corner_b[1] - corner_a[1]) * i / 10]
            self.game.touch("move", p)
            self.game.step(2)
        self.game.touch("up", corner_b)
        self.game.step(10)
        return self.game.get(self.camera, "CameraMovementForPhone", "selectedObjects")

    def state(self, root):
        """The animation state a human's root plays."""
        return self.game.do(**{"do": "call", "id": root, "component": "Animator", "method": "StateName"})["value"]

    def get(self, ident, component, field):
        return self.game.get(ident, component, field)


def frozen(p, ident):
    return all(p.get(ident, "RigidBody", f) for f in ("freezeX", "freezeY", "freezeRotation"))


def one_object(p):
    """Every entry of a crate's menu, on the crate alone."""
    crate = p.spawn("Crate", [14, 1])
    p.game.step(60)
    p.long_press(p.screen(crate))
    assert p.menu_open(), "a finger resting on the crate opens its menu"
    shot(p.game, "menu")
    assert p.label("Freeze") == "Freeze"
    p.game.tap_control(p.entry("Freeze"))
    p.game.step(30)
    assert frozen(p, crate), "Freeze freezes the crate"
    p.choose(crate, "Freeze")
    assert not frozen(p, crate), "Unfreeze lets it go"

    p.choose(crate, "Gravity")
    assert p.get(crate, "RigidBody", "gravityScale") == 0, "gravity off"
    p.choose(crate, "Gravity")
    assert p.get(crate, "RigidBody", "gravityScale") == 1, "gravity back"

    p.choose(crate, "NoCollide")
    assert p.game.obj(crate)["layer"] == 31, "it passes through things"
    p.choose(crate, "NoCollide")
    assert p.game.obj(crate)["layer"] != 31, "it collides again"

    p.choose(crate, "Ignite")
    p.game.step(30)
    assert p.get(crate, "Properties", "isOnFire"), "set on fire"
    p.choose(crate, "Ignite")
    assert not p.get(crate, "Properties", "isOnFire"), "put out"

    p.choose(crate, "Mirror")
    assert p.game.obj(crate)["scale"][0] < 0, "mirrored"

    p.choose(crate, "Copy")
    clipboard = p.game.find(name="CopyContainer")
    assert clipboard, "there is a clipboard"
    paste = p.game.obj(clipboard[0])["children"]
    assert len(paste) == 1 and len(p.game.obj(paste[0])["children"]) == 1, "it holds one copy, put away"
    assert p.game.obj(crate)["active"], "and the crate stays"
    pasted = p.game.do(**{"do": "spawn", "entry": "Copy", "at": [18, 2]})["ids"]
    close_tutorials(p.game)
    near = [i for i in p.game.find(component="Properties") if abs(p.game.obj(i)["position"][0] - 18) < 0.5]
    assert pasted and near, "the catalogue's clipboard entry puts a copy into the world"
    for i in near:
        p.choose(i, "Remove")

    p.choose(crate, "Follow")
    assert p.get(p.camera, "CameraMovementForPhone", "follow"), "the camera follows the crate"
    p.choose(crate, "Follow")
    assert not p.get(p.camera, "CameraMovementForPhone", "follow"), "and stops following"

    p.choose(crate, "Remove")
    p.game.step(5)
    assert crate not in p.game.find(name="Crate(Clone)"), "Delete takes the crate away"

    dynamite = p.spawn("Dynamite", [16, 1])
    p.game.step(60)
    p.choose(dynamite, "Active")
    assert p.get(dynamite, "Detonator", "acivated"), "Activate lights the fuse"
    p.game.step(400)


def double_tap(p):
    crate = p.spawn("Crate", [14, 1])
    p.game.step(60)
    at = p.screen(crate)
    for _ in range(3):
        p.game.touch("down", at)
        p.game.step(1)
        p.game.touch("up", at)
        p.game.step(3)
    p.game.step(10)
    assert p.menu_open(), "a double tap opens the menu"
    p.game.tap_control(p.entry("Remove"))
    p.game.step(30)


def resize(p):
    crate = p.spawn("Crate", [14, 1])
    p.game.step(60)
    mass = p.get(crate, "RigidBody", "mass")
    p.choose(crate, "Resize")
    p.game.step(30)
    shot(p.game, "gizmo")
    x, y, w, h = p.game.control_entry("Height Handle")["rect"]
    start = [x + w / 2, y + h / 2]
    p.game.drag(3, [start] + [[start[0], start[1] + 12 * i] for i in range(1, 6)])
    p.game.step(30)
    scale = p.game.obj(crate)["scale"]
    assert scale[1] > 1.5 and abs(scale[0] - 1) < 1e-3, f"the height handle makes it taller: {scale}"
    assert abs(p.get(crate, "RigidBody", "mass") - mass * scale[1]) < 0.05 * mass * scale[1], "its mass follows"
    shot(p.game, "gizmo_taller")

    x, y, w, h = p.game.control_entry("Corner Handle")["rect"]
    start = [x + w / 2, y + h / 2]
    p.game.drag(3, [start] + [[start[0] + 10 * i, start[1]] for i in range(1, 6)])
    p.game.step(30)
    scale = p.game.obj(crate)["scale"]
    assert abs(scale[0] - scale[1]) < 1e-3, f"the corner makes it even: {scale}"
    p.choose(crate, "Resize")  # the same entry closes it
    p.game.step(30)
    assert not any(c["name"] == "Corner Handle" for c in p.game.controls()), "the gizmo closed"
    p.choose(crate, "Remove")


def selection(p):
    """Switches over a selection drawn with a finger: freezing, mirroring, copying and deleting them all."""
    a = p.spawn("Crate", [13, 1])
    b = p.spawn("Crate", [15, 1])
    p.game.step(60)
    sa, sb = p.screen(a), p.screen(b)
    selected = p.select([sa[0] - 60, sa[1] + 80], [sb[0] + 60, sb[1] - 25])
    assert sorted(selected) == sorted([a, b]), f"both crates are selected: {selected}"
    shot(p.game, "selection")
    p.choose(a, "Freeze")
    assert frozen(p, a) and frozen(p, b), "both freeze"
    p.select([sa[0] - 60, sa[1] + 80], [sb[0] + 60, sb[1] - 25])
    p.choose(a, "Freeze")
    assert not frozen(p, a) and not frozen(p, b), "both thaw"

    p.select([sa[0] - 60, sa[1] + 80], [sb[0] + 60, sb[1] - 25])
    p.choose(a, "Copy")
    p.game.step(5)
    assert p.get(p.camera, "CameraMovementForPhone", "selectedObjects") == [], "copying empties the selection"
    world = [i for i in p.game.find(name="Crate(Clone)") if p.game.obj(i)["active"]]
    assert a not in world and len(world) >= 2, "fresh copies stand in the world"

    copies = sorted(world, key=lambda i: p.game.obj(i)["position"][0])[-2:]
    p.select([sa[0] - 60, sa[1] + 80], [sb[0] + 60, sb[1] - 25])
    p.choose(copies[0], "Remove")
    p.game.step(5)
    assert not any(p.game.obj(i)["active"] for i in p.game.find(name="Crate(Clone)") if i in copies), "both go"


def parent(p):
    """A selected crate attached to another moves with it as a part of it; released, it is a body of its own again."""
    base = p.spawn("Crate", [13, 1])
    part = p.spawn("Crate", [13, 1.7])
    p.game.step(60)
    mass = p.get(part, "RigidBody", "mass")
    sp = p.screen(part)
    selected = p.select([sp[0] - 40, sp[1] + 40], [sp[0] + 40, sp[1] - 20])
    assert selected == [part], f"the upper crate is selected: {selected}"
    p.choose(base, "Parent")
    assert p.game.obj(part)["parent"] == base, "attached to the crate below"
    assert "RigidBody" not in p.game.obj(part)["components"], "as a part of it"
    p.long_press(p.screen(part))
    assert p.label("Parent") == "Release", "the menu of a part offers its release"
    p.game.tap_control(p.entry("Parent"))
    p.game.step(30)
    assert p.game.obj(part)["parent"] in (None, 0), "released"
    assert abs(p.get(part, "RigidBody", "mass") - mass) < 1e-4, "with its own mass"
    p.choose(part, "Remove")  # with the selection: it goes, and the selection with it
    p.choose(base, "Remove")


def continuous_fire(p):
    """The flamethrower's entry keeps it firing with no finger on it, until the entry is chosen again."""
    thrower = p.spawn("Flamethrower", [15, 1.2])
    p.game.step(60)
    kind = next(k for k in ("Spray", "ItemThrower", "Gun") if k in p.game.obj(thrower)["components"])
    p.long_press(p.screen(thrower))
    assert p.label("ActivationToggle") == "Keep firing"
    p.game.tap_control(p.entry("ActivationToggle"))
    p.game.step(40)
    assert p.get(thrower, kind, "toggleActivation"), "it keeps firing"
    shot(p.game, "keep_firing")
    p.choose(thrower, "ActivationToggle")
    assert not p.get(thrower, kind, "toggleActivation"), "and stops"
    p.game.step(120)
    p.choose(thrower, "Remove")


def aim(p):
    """Two fingers on a pistol: the aiming panel rises and shows the spread; spread past its mark, the pistol fires."""
    pistol = p.spawn("Pistol", [12, 2.5])
    p.game.step(30)
    panel = p.game.find(name="Shooting Panel")[0]
    hidden = p.game.obj(panel)["screen"][1]
    at = p.screen(pistol)
    p.game.touch("down", at, 0)
    p.game.step(5)
    p.game.touch("down", [at[0] + 250, at[1] + 40], 1)
    p.game.step(30)
    assert p.game.obj(panel)["screen"][1] > hidden + 100, "the aiming panel rises"
    assert not p.get(pistol, "Gun", "isShooting"), "a small spread does not fire"
    for i in range(1, 6):
        p.game.touch("move", [at[0] + 250 + 100 * i, at[1] + 40], 1)
        p.game.step(2)
    p.game.step(2)
    assert p.get(pistol, "Gun", "isShooting"), "a spread past the mark fires"
    assert not p.rows(), "two fingers resting on a weapon open no menu"
    shot(p.game, "aim")
    p.game.touch("up", [at[0] + 750, at[1] + 40], 1)
    p.game.step(2)
    p.game.touch("up", at, 0)
    p.game.step(60)
    assert not p.get(pistol, "Gun", "isShooting")
    assert p.game.obj(panel)["screen"][1] < hidden + 10, "the panel goes down again"
    p.choose(pistol, "Remove")


def rotate_handle(p):
    """The joint tool's rotate kind puts a handle beside a crate: dragged round it, the crate turns its side to the
    handle; its close button shrinks it away. Skipped in a build without the joint tool."""
    if not any(c["name"] == "Joints" for c in p.game.controls()):
        print("rotate handle: this build has no joint tool to put one on")
        return
    crate = p.spawn("Crate", [14, 1])
    p.game.step(60)
    p.game.tap("Joints")
    p.game.step(30)
    p.game.tap("Rotate")
    p.game.step(30)
    at = p.screen(crate)
    p.game.drag(9, [at])
    p.game.step(30)
    handles = p.game.find(component="RotateObject")
    assert handles and p.get(handles[0], "RotateObject", "trg") == crate, "the handle is on the crate"
    start = p.game.obj(handles[0])["position"][:2]  # a control's position is its place on the screen
    above = [at[0], at[1] + 150]
    p.game.drag(4, [start] + [[start[0] + (above[0] - start[0]) * i / 8, start[1] + (above[1] - start[1]) * i / 8]
                              for i in range(1, 9)])
    p.game.step(30)
    shot(p.game, "rotate_handle")
    angle = p.game.obj(crate)["angle"] % 360
    assert abs(angle - 90) < 5, f"the crate turns its side up to the handle: {angle}"
    close = [c for c in p.game.controls() if c["name"] == "Close"]
    assert close, "the handle has its close button"
    p.game.tap_control(close[-1])
    p.game.step(30)
    p.game.tap("Joints")
    p.game.step(30)
    p.game.tap("Grab")
    p.game.step(30)
    assert not p.game.find(component="RotateObject"), "the handle goes with the kind"
    p.choose(crate, "Remove")


def human(p):
    root = p.spawn("Human", [14, GROUND])
    p.game.step(120)
    head = p.game.find(name="Head", under=root)[0]
    part = p.game.find(name="MiddleBody", under=root)[0]
    standing = p.game.obj(head)["position"][1]
    p.long_press(p.screen(part))
    assert p.menu_open()
    for name, text in (("Sit", "Sit down"), ("Walk", "Walk"), ("StopAnimations", "Stand still"),
                       ("TakeOff", "Take off clothes")):
        assert p.label(name) == text, f"{name} reads {text!r}"
    shot(p.game, "human_menu")
    p.game.tap_control(p.entry("Sit"))
    p.game.step(60)
    assert p.state(root) == "Sit", "it sits down"
    p.choose(part, "Walk")
    p.game.step(30)
    assert p.state(root) == "Walk", "it walks"
    p.choose(part, "StopAnimations")
    p.game.step(120)
    assert p.state(root) == "Stand", "it stands still"

    p.spawn("Jacket", p.game.obj(part)["position"][:2])
    p.game.step(60)
    worn = p.game.find(component="Wear", under=root)
    assert worn, "the jacket is worn"
    p.long_press(p.screen(part))
    pressed = p.get(p.game.find(tag="ContextMenu")[0], "ContextMenu", "trg")  # the part in front, under the finger
    assert p.game.find(component="Wear", under=pressed), "it wears a piece of the jacket"
    p.game.tap_control(p.entry("TakeOff"))
    p.game.step(5)
    assert not p.game.find(component="Wear", under=pressed), "taken off"
    assert not p.game.find(component="Wear", under=root), "the whole jacket with it"

    p.game.step(60)
    shot(p.game, "before_mirror")
    p.choose(head, "Mirror")  # a worn piece under the finger opens no menu: the head wears none
    p.game.step(180)
    parts = p.game.find(component="HumanController", under=root)
    broken = [p.game.obj(i)["name"] for i in parts if p.get(i, "HumanController", "isBoneBreak")]
    assert not broken, f"a mirrored human breaks no bone: {broken}"
    assert abs(p.game.obj(head)["position"][1] - standing) < 0.1, "and keeps standing"
    shot(p.game, "human_mirrored")

    p.choose(head, "Remove")
    p.game.step(5)
    assert root not in p.game.find(tag="Ragdoll"), "Delete on a part takes the whole human"


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        game.tap("Handle")  # the catalogue slides out of the way
        game.step(40)
        p = Player(game)
        one_object(p)
        double_tap(p)
        resize(p)
        selection(p)
        parent(p)
        continuous_fire(p)
        aim(p)
        rotate_handle(p)
        human(p)
        errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not errors, errors
        game.quit()
    print("menu by driver: ok")


if __name__ == "__main__":
    main()
