#!/usr/bin/env python3
"""The joint tool through the driver, as a player uses it: every joint kind is chosen in the joint menu and drawn with
a finger between two objects and to the world; a human hangs from a rope for a minute without jitter or stretch; a
bridge of ten pinned planks carries a metal block; each breakable kind breaks when a heavy block is yanked on it, and
its line goes with it; the delete tool takes one joint away and nothing else; a rope dragged while time is stopped
keeps its new length.

usage: tests/play/joints_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import math
import os
import tempfile

from driver_game import Game

SIZE = 5.0  # the camera's half height in units while these scenes play
PPU = 720 / (2 * SIZE)
SHOTS = os.environ.get("JOINT_SHOTS")  # a folder to keep screenshots in, when set

KINDS = {"Rope": 2, "Breakable rope": 3, "Rod": 4, "Breakable rod": 5, "Weld": 6, "Breakable weld": 7,
         "Spring": 9, "Pin": 10, "Breakable pin": 11}


class Playground:
    def __init__(self, game):
        self.game = game
        self.camera = game.find(name="Main Camera")[0]
        self.tool = game.find(name="ConstraintButton")[0]
        self.at = (0.0, 0.0)

    def look_at(self, x, y):
        self.game.do(**{"do": "place", "id": self.camera, "at": [x, y, -10]})
        self.game.set(self.camera, "Camera", "size", SIZE)
        self.at = (x, y)
        self.game.step(2)

    def screen(self, p):
        return [640 + (p[0] - self.at[0]) * PPU, 360 + (p[1] - self.at[1]) * PPU]

    def choose(self, label):
        """Opens the joint menu by its button and picks a kind by its name."""
        self.game.tap("Joints")
        self.game.step(30)
        self.game.tap(label)
        self.game.step(30)

    def kind(self):
        return self.game.get(self.tool, "ConstraintController", "selectedID")

    def stroke(self, a, b, steps=8):
        """A finger goes down at world point a, moves to b and lifts."""
        pts = [self.screen((a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps))
               for i in range(steps + 1)]
        self.game.drag(0, pts, frames_between=1)
        self.game.step(2)

    def tap_world(self, p):
        self.stroke(p, p, steps=1)

    def pause(self):
        self.game.tap("Pause")
        self.game.step(90)

    def spawn(self, entry, at):
        ids = self.game.do(**{"do": "spawn", "entry": entry, "at": list(at)})["ids"]
        self.game.step(1)
        return ids[0]

    def records(self, ident):
        return self.game.get(ident, "Properties", "constraints")

    def pos(self, ident):
        return self.game.obj(ident)["position"]

    def shot(self, name):
        if SHOTS:
            self.game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def close_tutorials(game):
    for _ in range(4):
        game.step(40)
        if not any(c["name"] == "Close" for c in game.controls()):
            return
        game.tap("Close")


def every_kind(p):
    """Each kind drawn from one plank to another and from a plank to the sky, paused so that nothing falls."""
    p.look_at(40, 6)
    p.pause()
    made = []
    for i, label in enumerate(KINDS):
        x = 33 + (i % 5) * 3.0
        y = 8.6 if i < 5 else 3.8
        a = p.spawn("Plank", (x, y))
        b = p.spawn("Plank", (x + 1.6, y - 1.2))
        c = p.spawn("Plank", (x, y + 0.0 - 1.2 - 1.2))
        close_tutorials(p.game)
        p.choose(label)
        assert p.kind() == KINDS[label], f"the menu chose {p.kind()} for {label}"
        if "pin" in label.lower():
            # A pin goes through both where they overlap; another to the world where only one plank lies.
            p.game.do(**{"do": "place", "id": b, "at": [x + 1.6, y]})
            p.game.step(2)
            p.tap_world((x + 0.8, y))
            p.tap_world((x - 0.8, y - 2.4))
        else:
            p.stroke((x + 0.8, y), (x + 1.6, y - 1.2))
            p.stroke((x - 0.8, y - 2.4), (x - 0.8, y - 1.4))
        made.append((label, a, b, c))
    p.shot("every_kind")
    world = p.game.find(name="World Body")[0]
    for n, (label, a, b, c) in enumerate(made):
        if not p.records(a):  # a pin starts on whichever plank the finger meets first
            a, b = b, a
            made[n] = (label, a, b, c)
        ra, rc = p.records(a), p.records(c)
        assert len(ra) == 1 and ra[0]["constraintId"] == KINDS[label], f"{label} between two: {ra}"
        assert ra[0]["endObject"] == b, f"{label} ends on the other plank"
        assert len(rc) == 1 and rc[0]["endObject"] == world, f"{label} to the world: {rc}"
    p.pause()  # time runs again: everything hangs as it was joined
    p.game.step(120)
    p.shot("every_kind_running")
    for label, a, b, c in made:
        assert len(p.records(a)) == 1 and len(p.records(c)) == 1, f"{label} held"
        assert p.pos(c)[1] > 0.5, f"{label} holds its plank off the ground"


def hanging_human(p):
    p.look_at(70, 5)
    p.pause()
    root = p.spawn("Human", (70, 4.5))
    close_tutorials(p.game)
    head = p.game.find(name="Head", under=root)[0]
    p.choose("Rope")
    top = p.pos(head)
    p.stroke((top[0], top[1]), (top[0], top[1] + 1.5))
    p.choose("Grab")
    p.pause()
    rope = p.game.find(component="RopeRender", under=root)[0]
    rest = p.game.get(rope, "RopeRender", "startDist")
    p.game.step(300)  # it swings and settles
    ys, longest = [], 0
    for _ in range(55 * 6):
        p.game.step(10)
        ys.append(p.pos(head)[1])
        line = p.game.get(rope, "LineRenderer", "points")  # from the head to the world
        longest = max(longest, math.hypot(line[-1][0] - line[0][0], line[-1][1] - line[0][1]))
    p.shot("hanging_human")
    print(f"  rope {rest:.3f}, longest span {longest:.3f}, head within {max(ys[-60:]) - min(ys[-60:]):.4f} over 10 s")
    assert len(p.records(head)) == 1, "the rope still holds"
    assert max(ys[-60:]) - min(ys[-60:]) < 0.01, f"the head jitters: {min(ys[-60:])} to {max(ys[-60:])}"
    assert longest < rest + 0.02, f"the rope stretched from {rest:.3f} to {longest:.3f}"


def bridge(p):
    p.look_at(100, 4)
    p.pause()
    x0 = 92.0
    planks = [p.spawn("Plank", (x0 + i * 1.8, 4)) for i in range(10)]
    close_tutorials(p.game)
    p.choose("Pin")
    p.tap_world((x0 - 0.85, 4))
    for i in range(9):
        p.tap_world((x0 + i * 1.8 + 0.9, 4))
    p.tap_world((x0 + 9 * 1.8 + 0.85, 4))
    p.choose("Grab")
    pins = sum(len(p.records(k)) for k in planks)
    assert pins == 11, f"{pins} pins"
    p.pause()
    block = p.spawn("Metal Block", (x0 + 4.5 * 1.8, 5))
    p.game.step(300)
    p.shot("bridge")
    y = p.pos(block)[1]
    print(f"  the block rests at {y:.2f}, the planks' lowest at {min(p.pos(k)[1] for k in planks):.2f} (pinned at 4)")
    assert y > 2.5, f"the block fell through to {y:.2f}"
    assert sum(len(p.records(k)) for k in planks) == 11, "every pin holds"


def breakables(p):
    """A metal block joined to the world by each breakable kind, then yanked away by a finger."""
    p.look_at(130, 5)
    for label in ["Breakable rope", "Breakable rod", "Breakable weld", "Breakable pin"]:
        heavy = "Steel Beam" if "pin" in label else "Metal Block"
        p.pause()
        block = p.spawn(heavy, (130, 3))
        close_tutorials(p.game)
        p.choose(label)
        if "pin" in label:
            p.tap_world((130.6, 3))
        else:
            p.stroke((130, 3), (130, 5))
        lines = len(p.game.find(component="ConstraintRemover", under=block))
        assert len(p.records(block)) == 1 and lines == 1, f"{label} made: {p.records(block)}, {lines} lines"
        p.choose("Grab")
        p.pause()
        p.game.step(30)
        start = p.screen(p.pos(block))
        far = p.screen((124, 0.6))
        p.game.drag(0, [start] + [[start[0] + (far[0] - start[0]) * i / 4, start[1] + (far[1] - start[1]) * i / 4]
                                  for i in range(1, 5)], frames_between=4, rest=1)
        p.game.step(30)
        assert not p.records(block), f"{label} did not break"
        assert not p.game.find(component="ConstraintRemover", under=block), f"the line of {label} stayed"
        p.game.do(**{"do": "call", "id": block, "component": "Properties", "method": "Freeze"})
        p.game.do(**{"do": "place", "id": block, "at": [200, 1]})
        p.game.step(2)


def delete_one(p):
    p.look_at(160, 5)
    p.pause()
    crate = p.spawn("Crate", (160, 4))
    close_tutorials(p.game)
    p.choose("Rope")
    p.stroke((160, 4), (159, 6))
    p.choose("Spring")
    p.stroke((160, 4), (161.2, 6))
    before = p.game.stats()["objects"]
    p.choose("Delete")
    p.game.step(2)
    targets = p.game.find(tag="Constraint", under=crate)
    assert len(targets) == 2, f"{len(targets)} tap targets"
    p.shot("delete_targets")
    p.tap_world(p.pos(targets[0])[:2])
    p.game.step(5)
    recs = p.records(crate)
    assert len(recs) == 1, f"records left: {recs}"
    assert p.game.find(name="Crate(Clone)"), "the crate stays"
    lost = before - p.game.stats()["objects"]
    assert lost <= 6, f"deleting one joint took {lost} objects"  # the joint object and its parts
    p.choose("Grab")
    p.pause()


def paused_drag(p):
    p.look_at(190, 5)
    p.pause()
    crate = p.spawn("Crate", (190, 5))
    close_tutorials(p.game)
    p.choose("Rope")
    p.stroke((190, 5), (190, 7))
    p.choose("Grab")
    rope = p.game.find(component="RopeRender", under=crate)[0]
    p.stroke((190, 5), (190.3, 3.6), steps=10)
    p.game.step(10)
    rest = p.game.get(rope, "RopeRender", "startDist")
    y = p.pos(crate)[1]
    assert abs(rest - math.hypot(0.3, 7 - y)) < 0.05, f"rest {rest:.2f} for the crate at {y:.2f}"
    p.pause()
    p.game.step(180)
    p.shot("paused_drag")
    rest2 = p.game.get(rope, "RopeRender", "startDist")
    c = p.pos(crate)
    length = math.hypot(c[0] - 190, c[1] - 7)
    assert abs(rest2 - rest) < 1e-3 and length > rest - 0.05, f"it kept {rest2:.2f}, hangs at {length:.2f}"


def activate_and_rotate(p):
    """The activate kind arms a grenade it is tapped on; the rotate kind puts its handle on a crate."""
    p.look_at(175, 3)
    grenade = p.spawn("Grenade", (174, 1))
    crate = p.spawn("Crate", (177, 1))
    close_tutorials(p.game)
    p.game.step(60)
    p.choose("Activate")
    p.tap_world(p.pos(grenade)[:2])
    assert p.game.get(grenade, "Detonator", "acivated"), "the grenade is armed"
    p.choose("Rotate")
    p.tap_world(p.pos(crate)[:2])
    p.game.step(20)
    ball = p.game.get(p.tool, "ConstraintController", "thisBall")
    assert ball and p.game.get(ball, "RotateObject", "trg") == crate, "the rotate handle turns the crate"
    p.shot("rotate")
    p.choose("Grab")
    assert not p.game.find(component="RotateObject"), "the handle goes with the kind"
    p.game.step(240)  # the grenade goes off, well away from everything else


def wire(p):
    """A machine wired to a crate by touch, and the wire deleted: the machine forgets the crate."""
    entries = [e["name"] for e in p.game.do(**{"do": "catalogue"})["entries"]]
    if "Thruster" not in entries:
        print("  (no machine in the catalogue to wire)")
        return
    p.look_at(20, 5)
    p.pause()
    machine = p.spawn("Thruster", (19, 4))
    crate = p.spawn("Crate", (21.5, 4))
    close_tutorials(p.game)
    p.choose("Wire")
    p.stroke(p.pos(machine)[:2], p.pos(crate)[:2])
    p.stroke(p.pos(machine)[:2], p.pos(crate)[:2])  # the same pair again adds nothing
    recs = p.records(machine)
    assert len(recs) == 1 and recs[0]["constraintId"] == 13 and recs[0]["endObject"] == crate, recs
    wired = p.game.get(machine, "Thruster", "activationConnects")
    assert wired == [crate], wired
    p.shot("wire")
    p.choose("Delete")
    p.game.step(2)
    target = p.game.find(tag="Constraint", under=machine)[0]
    p.tap_world(p.pos(target)[:2])
    p.game.step(3)
    assert not p.records(machine) and not p.game.get(machine, "Thruster", "activationConnects"), "unwired"
    p.choose("Grab")
    p.pause()


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        game.tap("Handle")  # the catalogue slides out of the way
        game.step(60)
        p = Playground(game)
        for scenario in (every_kind, hanging_human, bridge, breakables, delete_one, paused_drag, activate_and_rotate, wire):
            scenario(p)
            print(f"ok: {scenario.__name__}")
        errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not errors, errors
        game.quit()
    print("driver: every joint kind drawn by touch between objects and to the world; a human hangs still from a rope, "
          "a bridge of pinned planks carries a block, breakable joints break, one joint deleted alone, a paused drag "
          "keeps its length")


if __name__ == "__main__":
    main()
