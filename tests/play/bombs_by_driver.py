#!/usr/bin/env python3
"""The fuel barrel and the heavy bomb through the driver, as a player meets them: each is dragged out of the
Explosives page onto the grass beside a human and a few crates, where it stands still; lifted by a finger and let
fall, it goes off as it lands. The barrel's fire ball sets the human and the crates alight; the heavy bomb kills the
human and throws the crates, but keeps them on the map, and shakes the view clearly and briefly. A barrel that a
flamethrower sets alight goes off after its fuse; a barrel beside a heavy bomb goes off with it.

usage: tests/play/bombs_by_driver.py [DRIVER] [SHOTS]   (DRIVER defaults to build/release/knockabout-drive; with
SHOTS, a folder, it also keeps strips of frames of the heavy bomb's blast and of the shaking view there)
"""
import math
import sys
import tempfile

from driver_game import Game
from humans_by_driver import GROUND, close_tutorials

SHOTS = sys.argv[2] if len(sys.argv) > 2 else None


class View:
    """World points and the screen's pixels, for the camera as it stands."""

    def __init__(self, game):
        self.game = game
        self.camera = game.find(name="Main Camera")[0]

    def screen(self, at):
        o = self.game.obj(self.camera)
        size = self.game.get(self.camera, "Camera", "size")
        ppu = 720 / (2 * size)
        return [640 + (at[0] - o["position"][0]) * ppu, 360 + (at[1] - o["position"][1]) * ppu]


def drag_out(game, view, entry, at):
    """Drags the entry out of the open catalogue page and lets it go over the world point `at`."""
    start = game.control(entry)
    target = view.screen(at)
    game.drag(0, [[start[0] + (target[0] - start[0]) * i / 12, start[1] + (target[1] - start[1]) * i / 12]
                  for i in range(13)])
    found = game.find(name=entry + "(Clone)")
    assert found, f"the {entry} came out of the catalogue"
    close_tutorials(game)
    return found[-1]


def lift_and_drop(game, view, ident, height):
    """A finger takes the object, lifts it `height` units, holds it still there and lets go."""
    x, y = game.obj(ident)["screen"]
    game.touch("down", [x, y])
    game.step(1)
    ppu = view.screen([1, 0])[0] - view.screen([0, 0])[0]
    for i in range(1, 31):
        game.touch("move", [x, y + ppu * height * i / 30])
        game.step(2)
    game.step(40)
    game.touch("up", [x, y + ppu * height])


def burning(game, ids):
    return [i for i in ids if game.obj(i).get("components") and game.get(i, "Properties", "isOnFire")]


def human_parts(game, root):
    return game.find(component="HumanController", under=root)


def fuel_barrel(game, view):
    human = game.do(**{"do": "spawn", "entry": "Human", "at": [12.8, GROUND]})["ids"][0]
    close_tutorials(game)
    crates = [game.do(**{"do": "spawn", "entry": "Crate", "at": [x, 0.3]})["ids"][0] for x in (15.2, 15.9)]
    game.step(30)
    barrel = drag_out(game, view, "Fuel Barrel", [14.2, 0.9])
    game.step(90)
    assert game.find(name="Fuel Barrel(Clone)"), "set down on the grass, the barrel stands"
    lift_and_drop(game, view, barrel, 6.5)
    for _ in range(120):
        game.step(1)
        if game.find(name="Fuel Blast(Clone)"):
            break
    assert not game.find(name="Fuel Barrel(Clone)"), "dropped, the barrel burst as it landed"
    assert game.find(name="Fuel Blast(Clone)"), "into a fire ball"
    game.step(30)
    parts = human_parts(game, human)
    alight = burning(game, parts)
    assert alight, "the human beside the barrel burns"
    lit_crates = [c for c in crates if game.find(name="Crate(Clone)") and c in game.find(name="Crate(Clone)")
                  and game.get(c, "Properties", "isOnFire")]
    assert lit_crates, "the crates beside it burn"
    game.step(300)
    return len(alight), len(parts), len(lit_crates)


def heavy_bomb(game, view):
    human = game.do(**{"do": "spawn", "entry": "Human", "at": [13.2, GROUND]})["ids"][0]
    close_tutorials(game)
    starts = {}
    for x, y in ((10.6, 0.3), (16.6, 0.3), (16.6, 0.9), (18, 0.3)):
        c = game.do(**{"do": "spawn", "entry": "Crate", "at": [x, y]})["ids"][0]
        starts[c] = (x, y)
    game.step(30)
    bomb = drag_out(game, view, "Heavy Bomb", [15, 0.6])
    game.step(90)
    assert game.find(name="Heavy Bomb(Clone)"), "set down on the grass, the heavy bomb lies still"
    head = game.find(name="Head", under=human)[0]
    home = game.obj(view.camera)["position"]
    lift_and_drop(game, view, bomb, 4.5)
    jolts, blast, shaken = [], None, 0
    strip = []
    for i in range(240):
        game.step(1)
        p = game.obj(view.camera)["position"]
        if blast is None and game.find(name="Heavy Explosion(Clone)"):
            blast = i
        if blast is not None:
            jolts.append(math.hypot(p[0] - home[0], p[1] - home[1]))
            if game.get(view.camera, "CameraMovementForPhone", "shakeIntensity") > 0:
                shaken = i - blast + 1
            if SHOTS and i - blast in (0, 2, 4, 8, 14, 24, 40, 70):
                path = f"{SHOTS}/heavy_{i - blast:03d}.png"
                game.do(**{"do": "shot", "path": path})
                strip.append(path)
    assert blast is not None, "dropped, the heavy bomb went off as it landed"
    assert not game.find(name="Heavy Bomb(Clone)")
    assert game.get(head, "HumanController", "health") == 0, "the human two units away is dead"
    biggest = max(jolts)
    shaking = shaken / 60
    assert 0.4 < biggest < 1.2, f"the view jolts {biggest:.2f} units"
    assert shaking < 1.8, f"the view shakes for {shaking:.2f} s"
    assert jolts[-1] < 0.1, f"the view comes back to within {jolts[-1]:.3f}"
    farthest = 0
    for c, (x, y) in starts.items():
        if c in game.find(name="Crate(Clone)"):
            q = game.obj(c)["position"]
            farthest = max(farthest, math.hypot(q[0] - x, q[1] - y))
    game.step(120)
    for c in game.find(name="Crate(Clone)"):
        q = game.obj(c)["position"]
        assert -5 < q[0] < 205 and q[1] < 40, f"a crate was thrown off the map, to {q}"
    return biggest, shaking, farthest, strip


def barrel_set_alight_by_a_flamethrower(game, view):
    """A finger holds a flamethrower, a second aims it at a barrel: the barrel catches fire, burns a while and bursts."""
    from sprays_by_driver import Spray, hold, spray_at

    game.tap("Handle")  # the catalogue slides away, leaving the screen to the fingers
    game.step(40)
    game.do(**{"do": "place", "id": view.camera, "at": [44, 2, -10]})
    barrel = game.do(**{"do": "spawn", "entry": "Fuel Barrel", "at": [43, 0.46]})["ids"][0]
    flamer = Spray(game, game.do(**{"do": "spawn", "entry": "Flamethrower", "at": [41.4, 0.3]})["ids"][0])
    close_tutorials(game)
    game.step(30)
    held_at = hold(game, flamer, lift=60)
    spray_at(game, flamer, held_at, lambda k: game.obj(barrel)["screen"], 50, "flame_on_barrel")
    game.touch("up", held_at, 0)
    assert game.get(barrel, "Properties", "isOnFire"), "the flame set the barrel alight"
    waited = 0
    while barrel in game.find(name="Fuel Barrel(Clone)") and waited < 240:
        game.step(1)
        waited += 1
    assert 60 < waited < 240, f"the burning barrel burst {waited / 60:.2f} s after the flame stopped"
    game.step(120)
    return waited / 60


def barrel_beside_a_bomb(game):
    bomb = game.do(**{"do": "spawn", "entry": "Heavy Bomb", "at": [60, 0.3]})["ids"][0]
    other = game.do(**{"do": "spawn", "entry": "Fuel Barrel", "at": [62, 0.46]})["ids"][0]
    game.step(30)
    game.do(**{"do": "call", "id": bomb, "component": "Detonator", "method": "Active"})
    game.step(100)
    assert bomb in game.find(name="Heavy Bomb(Clone)"), "the heavy bomb's fuse burns two seconds"
    game.step(40)
    assert bomb not in game.find(name="Heavy Bomb(Clone)") and other not in game.find(name="Fuel Barrel(Clone)"), \
        "the heavy bomb went off, and the barrel beside it with it"


def shaking_strip(game, view):
    """The view shaking after a grenade a unit below the camera: the frames of its first jumps."""
    cam = game.obj(view.camera)["position"]
    grenade = game.do(**{"do": "spawn", "entry": "Grenade", "at": [cam[0] + 3, 0.2]})["ids"][0]
    close_tutorials(game)
    game.do(**{"do": "place", "id": view.camera, "at": cam})
    game.set(grenade, "Detonator", "delay", 0)
    strip = []
    game.do(**{"do": "call", "id": grenade, "component": "Detonator", "method": "Active"})
    offsets = []
    for i in range(12):
        strip.append(f"{SHOTS}/shake_{i:02d}.png")
        game.do(**{"do": "shot", "path": strip[-1]})
        p = game.obj(view.camera)["position"]
        offsets.append(f"{p[0] - cam[0]:+.2f},{p[1] - cam[1]:+.2f}")
        game.step(1)
    print("the view's offset, frame by frame:", " ".join(offsets))
    return strip


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        view = View(game)
        game.tap("Explosives")
        game.step(10)
        lit, parts, crates = fuel_barrel(game, view)
        game.do(**{"do": "place", "id": view.camera, "at": [12, 4, -10]})
        biggest, shaking, farthest, _ = heavy_bomb(game, view)
        burned = barrel_set_alight_by_a_flamethrower(game, view)
        barrel_beside_a_bomb(game)
        if SHOTS:
            game.do(**{"do": "place", "id": view.camera, "at": [80, 4, -10]})
            game.step(10)
            shaking_strip(game, view)
        bad = [line for line in game.do(**{"do": "log"})["lines"] if line["level"] in ("Error", "Exception")]
        assert not bad, bad
        game.quit()
    print(f"driver: a dropped fuel barrel bursts and sets {lit} of {parts} body parts and {crates} crates alight; a "
          f"dropped heavy bomb kills a human two units away, throws crates up to {farthest:.1f} units and jolts the "
          f"view {biggest:.2f} units for {shaking:.2f} s; a barrel set alight by a flamethrower bursts {burned:.2f} s "
          "after, and one beside a heavy bomb goes off with it")


if __name__ == "__main__":
    main()
