#!/usr/bin/env python3
"""Humans through the driver, as a player meets them: a human dragged out of the catalogue stands still for a minute,
and so do a mirrored one and the smallest and largest that the random size makes; each takes a shove and stays up,
walks the way it faces, sits down and gets up again, all unhurt, also in slow motion. Carried about by the hand or
dropped from one unit it is unhurt; dropped from fifteen it is badly hurt; dead, it falls limp and lies still.

usage: tests/play/humans_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import math
import tempfile

from driver_game import Game

GROUND = 0.86  # where a human's root stands on Flatgrass


def trigger(game, root, name):
    game.do(**{"do": "call", "id": root, "component": "Animator", "method": "SetTrigger", "args": [name]})


def seconds(game, s, scale=1.0):
    game.step(int(round(s * 60 / scale)))


class Human:
    def __init__(self, game, root):
        self.game, self.root = game, root
        self.parts = game.find(component="HumanController", under=root)
        self.head = game.find(name="Head", under=root)[0]

    def part(self, name):
        return self.game.find(name=name, under=self.root)[0]

    def head_at(self):
        return self.game.obj(self.head)["position"]

    def hurt(self):
        """The parts below full health, and the human's condition."""
        low = [self.game.obj(p)["name"] for p in self.parts if self.game.get(p, "HumanController", "health") < 100]
        return low, self.game.get(self.head, "Head", "integrity")

    def assert_unhurt(self, what):
        low, integrity = self.hurt()
        assert not low and integrity >= 1500, f"{what}: hurt {low}, integrity {integrity}"


def close_tutorials(game):
    """The first spawns each show a first-use tutorial: read it, and close it."""
    game.step(40)
    for _ in range(4):
        if not any(c["name"] == "Close" for c in game.do(**{"do": "ui"})["controls"]):
            break
        at = game.control("Close")
        game.touch("down", at)
        game.step(2)
        game.touch("up", at)
        game.step(40)
    assert not any(c["name"] == "Close" for c in game.do(**{"do": "ui"})["controls"]), "the tutorial closed"


def spawn(game, at, mirrored=False, scale=None):
    root = game.do(**{"do": "spawn", "entry": "Human", "at": at})["ids"][0]
    if mirrored or scale:  # as the catalogue spawns them: sized and mirrored before their first frame
        s = scale or 1.0
        game.do(**{"do": "place", "id": root, "scale": [-s if mirrored else s, s, 1]})
    close_tutorials(game)
    return Human(game, root)


def drag_out_of_catalogue(game):
    """The Humans page is open when the playground starts: drag the Human out onto the grass."""
    start = game.control("Human")
    camera = game.find(name="Main Camera")[0]
    game.touch("down", start)
    game.step(2)
    target = [640, 300]
    for i in range(1, 13):
        game.touch("move", [start[0] + (target[0] - start[0]) * i / 12, start[1] + (target[1] - start[1]) * i / 12])
        game.step(2)
    game.touch("up", target)
    game.step(1)
    roots = game.find(name="Human(Clone)")
    assert roots, "the human came out of the catalogue"
    game.do(**{"do": "place", "id": roots[0], "at": [20, GROUND]})  # set down on the grass before it falls far
    close_tutorials(game)
    return Human(game, roots[0]), camera


def stands_walks_and_sits(game, humans, scale=1.0, stand=60):
    """Each human stands, takes a shove, walks the way it faces, sits and gets up, unhurt."""
    seconds(game, 2, scale)
    start = [h.head_at() for h in humans]
    spread = [[] for _ in humans]
    for _ in range(10):
        seconds(game, stand / 10, scale)
        for i, h in enumerate(humans):
            spread[i].append(game.obj(h.head)["angle"])
    for i, h in enumerate(humans):
        end = h.head_at()
        drift = math.hypot(end[0] - start[i][0], end[1] - start[i][1])
        assert drift < 0.2, f"human {i} drifted {drift:.3f} standing"
        assert max(spread[i]) - min(spread[i]) < 2, f"human {i} trembles: head angles {spread[i]}"
        h.assert_unhurt(f"human {i} standing")

    for h in humans:  # a shove of about 30 N s
        for p in h.parts:
            game.set(p, "RigidBody", "velocity", [1.5, 0])
    seconds(game, 4, scale)
    for i, h in enumerate(humans):
        assert h.head_at()[1] > start[i][1] - 0.15, f"human {i} fell over after a shove"
        h.assert_unhurt(f"human {i} shoved")

    xs = [h.head_at()[0] for h in humans]
    for h in humans:
        trigger(game, h.root, "WalkPermanently")
    seconds(game, 10, scale)
    for i, h in enumerate(humans):
        facing = -1 if game.obj(h.head)["scale"][0] < 0 else 1
        walked = (h.head_at()[0] - xs[i]) * facing
        assert walked >= 4, f"human {i} walked only {walked:.2f} in 10 s"
        h.assert_unhurt(f"human {i} walking")

    for h in humans:
        trigger(game, h.root, "StopAnimation")
    seconds(game, 3, scale)
    for h in humans:
        trigger(game, h.root, "Sit")
    seconds(game, 4, scale)
    for i, h in enumerate(humans):
        y = h.head_at()[1]
        assert 0.5 < y < start[i][1] - 0.4, f"human {i} is not sitting: head at {y:.2f}"
    for h in humans:
        trigger(game, h.root, "StopAnimation")
    seconds(game, 4, scale)
    for i, h in enumerate(humans):
        assert h.head_at()[1] > start[i][1] - 0.1, f"human {i} did not get up"
        h.assert_unhurt(f"human {i} after sitting")


def carried_by_the_hand(game, camera):
    """A finger takes the front hand and walks the human about at an ordinary pace, then lets it down."""
    h = spawn(game, [60, GROUND])
    game.do(**{"do": "place", "id": camera, "at": [60, 1.5, game.obj(camera)["position"][2]]})
    game.set(camera, "Camera", "size", 2.5)
    seconds(game, 1)
    hand = h.part("LowerArmFront")
    x, y = game.obj(hand)["screen"]
    game.touch("down", [x, y])
    game.step(1)
    y += 10
    game.touch("move", [x, y])
    game.step(1)
    taken = game.get(camera, "CameraMovementForPhone", "GOtarget")
    assert taken == hand, f"the finger took {taken and game.obj(taken)['name']}, not the hand"
    ppu = 720 / 5.0
    for k in range(6 * 60):
        t = k / 60.0
        game.touch("move", [x + ppu * math.sin(t * 2), y + ppu * 0.3 * min(1, t) + ppu * 0.2 * math.sin(4 * t)])
        game.step(1)
    game.touch("up", [x, y])
    seconds(game, 3)
    h.assert_unhurt("carried by the hand")


def drops(game):
    low = spawn(game, [80, GROUND + 1])
    high = spawn(game, [90, GROUND + 15])
    seconds(game, 5)
    low.assert_unhurt("dropped from 1 unit")
    dead, integrity = high.hurt()
    assert integrity < 1100 and len(dead) >= 2, f"dropped from 15: only {dead}, integrity {integrity}"


def dies_limp(game):
    h = spawn(game, [100, GROUND])
    seconds(game, 1)
    game.set(h.head, "HumanController", "health", 0)
    seconds(game, 4)
    assert h.head_at()[1] < 0.6, "dead, it falls"
    speeds = [math.hypot(*game.get(p, "RigidBody", "velocity")) for p in h.parts]
    spins = [abs(game.get(p, "RigidBody", "angularVelocity")) for p in h.parts]
    assert max(speeds) < 0.05 and max(spins) < 5, f"dead, it lies still: speeds {max(speeds)}, spins {max(spins)}"


def parts_hold_together(game, humans):
    """No limb drifts away from the part it hangs on."""
    for h in humans:
        for p in h.parts:
            o = game.obj(p)
            parent = game.obj(o["parent"]) if o["parent"] else None
            if parent and "HumanController" in parent["components"]:
                gap = math.hypot(o["position"][0] - parent["position"][0], o["position"][1] - parent["position"][1])
                assert gap < 0.5, f"{o['name']} is {gap:.2f} from {parent['name']}"


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        # This play-through runs for minutes of game time: no advertisement is to stop the world in the middle.
        game.set(game.find(name="Main Camera")[0], "AdsManager", "ticker", 1e9)
        first, camera = drag_out_of_catalogue(game)
        humans = [first, spawn(game, [50, GROUND], mirrored=True), spawn(game, [110, GROUND], scale=0.95),
                  spawn(game, [140, GROUND], mirrored=True, scale=1.03)]
        stands_walks_and_sits(game, humans)
        parts_hold_together(game, humans)
        slow = game.find(component="SlowMotion")[0]
        game.do(**{"do": "call", "id": slow, "component": "SlowMotion", "method": "ToggleSlow"})
        seconds(game, 1)
        scale = game.stats()["timeScale"]
        assert scale < 0.2, f"slow motion runs at {scale}"
        for h, x in zip(humans[:2], [20, 80]):  # apart again, so that the two walk toward nobody
            game.do(**{"do": "place", "id": h.root, "at": [x, GROUND]})
        stands_walks_and_sits(game, humans[:2], scale=scale, stand=4)
        game.do(**{"do": "call", "id": slow, "component": "SlowMotion", "method": "ToggleSlow"})
        seconds(game, 1)
        carried_by_the_hand(game, camera)
        drops(game)
        dies_limp(game)
        bad = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not bad, bad
        game.quit()
    print("driver: humans stand, take a shove, walk, sit and get up, mirrored and at both sizes and in slow motion; "
          "carried or dropped from 1 unit they are unhurt, from 15 badly hurt; dead they lie still")


if __name__ == "__main__":
    main()
