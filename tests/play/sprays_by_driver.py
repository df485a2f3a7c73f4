#!/usr/bin/env python3
"""The sprays through the driver, as a player uses them by touch: a human takes the flamethrower in its hand, a finger
holds it and a second finger aims it at another human, who catches fire; the jet stops when the second finger lifts
and comes back on the next press. An extinguisher dragged in the hand puts the burning human out, and a mirrored
freeze sprayer swept over a third human freezes him stiff.

usage: tests/play/sprays_by_driver.py [DRIVER [SHOTS]]   (DRIVER defaults to build/release/knockabout-drive; SHOTS,
a folder for screenshots of each stage)
"""
import math
import sys
import tempfile

from driver_game import Game
from humans_by_driver import GROUND, close_tutorials, spawn

SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
FIRE_APART = 700  # pixels between the fingers: far enough apart to fire on a 1280 x 720 screen


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": f"{SHOTS}/{name}.png"})


class Spray:
    def __init__(self, game, ident):
        self.game, self.id = game, ident

    def shooting(self):
        return self.game.get(self.id, "Spray", "isShooting")

    def jet(self):
        return self.game.get(self.id, "Spray", "thisEffect")

    def emitting_jet(self):
        jet = self.jet()
        if not jet:
            return None
        answer = self.game.do(**{"do": "call", "id": jet, "component": "SprayJet", "method": "IsEmitting"})
        return jet if answer["value"] else None


def aim_point(game, spray, target):
    """Where the second finger goes: on the line from the spray to the target, far enough out to fire."""
    sx, sy = game.obj(spray.id)["screen"]
    tx, ty = target
    d = math.hypot(tx - sx, ty - sy)
    return [sx + (tx - sx) / d * FIRE_APART, sy + (ty - sy) / d * FIRE_APART]


def hold(game, spray, lift=0):
    """The first finger takes the spray where it is drawn and lifts it by `lift` pixels."""
    at = game.obj(spray.id)["screen"]
    game.touch("down", at, 0)
    game.step(1)
    for k in range(1, 21):
        game.touch("move", [at[0] + 8, at[1] + lift * k / 20], 0)
        game.step(1)
    camera = game.find(name="Main Camera")[0]
    taken = game.get(camera, "CameraMovementForPhone", "GOtarget")
    assert taken == spray.id, f"the finger took {taken and game.obj(taken)['name']}, not the spray at {at}"
    return [at[0] + 8, at[1] + lift]


def spray_at(game, spray, held_at, target_of, frames, name=None):
    """The second finger goes down on the line to the target and follows it (`target_of(k)` gives the screen point
    for frame k) for `frames` frames, then lifts; the spray sprays all that while, and stops when it lifts."""
    game.touch("down", aim_point(game, spray, target_of(0)), 1)
    game.step(2)
    assert spray.shooting(), "two fingers apart spray"
    for k in range(frames):
        game.touch("move", aim_point(game, spray, target_of(k)), 1)
        game.touch("move", held_at, 0)
        game.step(1)
        if name and k == frames // 2:
            shot(game, name)
    jet = spray.emitting_jet()
    assert jet, "a jet sprays while the fingers are apart"
    game.touch("up", aim_point(game, spray, target_of(frames)), 1)
    game.step(2)
    assert not spray.shooting(), "the spray stops when the second finger lifts"
    assert not spray.emitting_jet(), "and its jet stops"
    return jet


def over(game, human):
    """The aim swept over a human from part to part, as a player sweeps a spray over a body."""
    parts = parts_of(game, human.root)
    return lambda k: game.obj(parts[(k // 6) % len(parts)])["screen"]


def parts_of(game, root):
    return game.find(component="HumanController", under=root)


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        camera = game.find(name="Main Camera")[0]
        holder = spawn(game, [20, GROUND])
        victim = spawn(game, [22.6, GROUND])
        game.tap("Handle")  # the catalogue slides away, leaving the screen to the fingers
        game.step(40)
        game.do(**{"do": "place", "id": camera, "at": [23.1, 1.6, game.obj(camera)["position"][2]]})
        game.set(camera, "Camera", "size", 2.6)
        chest = victim.part("UpperBody")

        # The holder's hand takes the flamethrower (the context menu's "take" will do it; here it is called).
        flamer = Spray(game, game.do(**{"do": "spawn", "entry": "Flamethrower", "at": [20.5, 1.1]})["ids"][0])
        close_tutorials(game)
        hand = holder.part("LowerArmFront")
        game.do(**{"do": "call", "id": hand, "component": "HumanController", "method": "Active"})
        game.step(30)
        assert game.get(hand, "HumanController", "takenObj") == flamer.id, "the hand took the flamethrower"

        held_at = hold(game, flamer)
        first = spray_at(game, flamer, held_at, lambda k: game.obj(chest)["screen"], 60, "flame_held")
        assert game.get(chest, "Properties", "isOnFire"), "the flame set the human alight"
        for _ in range(60):  # the stopped jet's last flames burn out, and it goes
            game.step(1)
            if flamer.jet() != first:
                break
        assert flamer.jet() != first, "the stopped jet is gone within a second"
        second = spray_at(game, flamer, held_at, lambda k: game.obj(chest)["screen"], 20)
        assert second != first, "the next press sprays a fresh jet"
        game.touch("up", held_at, 0)
        game.step(60)
        shot(game, "burning")
        burning = [p for p in parts_of(game, victim.root) if game.get(p, "Properties", "isOnFire")]
        assert burning, "the human burns"

        # An extinguisher picked up off the grass and raised in the hand puts him out.
        ext = Spray(game, game.do(**{"do": "spawn", "entry": "Extinguisher", "at": [21.6, 1.2]})["ids"][0])
        close_tutorials(game)
        held_at = hold(game, ext, lift=150)
        spray_at(game, ext, held_at, over(game, victim), 150, "extinguisher")
        for k in range(1, 21):  # and is put down out of the way
            game.touch("move", [held_at[0] - 12 * k, held_at[1]], 0)
            game.step(1)
        game.touch("up", [held_at[0] - 240, held_at[1]], 0)
        game.step(10)
        burning = [p for p in parts_of(game, victim.root) if game.get(p, "Properties", "isOnFire")]
        assert not burning, f"the powder put out {len(burning)} parts but not all"

        # A mirrored freeze sprayer, swept over a third human from his right, freezes him stiff where he stands.
        standing = spawn(game, [25.6, GROUND])
        game.do(**{"do": "place", "id": camera, "at": [25.2, 1.6, game.obj(camera)["position"][2]]})
        freezer = Spray(game, game.do(**{"do": "spawn", "entry": "Freeze Sprayer", "at": [27.0, 1.2]})["ids"][0])
        game.do(**{"do": "place", "id": freezer.id, "scale": [-1, 1, 1]})
        close_tutorials(game)
        held_at = hold(game, freezer, lift=60)
        spray_at(game, freezer, held_at, over(game, standing), 200, "freeze_mirrored")
        game.touch("up", held_at, 0)
        game.step(10)
        shot(game, "frozen")
        warm = [game.obj(p)["name"] for p in parts_of(game, standing.root)
                if game.get(p, "Properties", "temperature") >= 0]
        assert not warm, f"frozen through but for {warm}"

        bad = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not bad, bad
        game.quit()
    print("driver: a human's flamethrower aimed by a second finger sets another alight and stops and starts with the "
          "finger; an extinguisher in the hand puts him out; a mirrored freeze sprayer freezes another stiff")


if __name__ == "__main__":
    main()
