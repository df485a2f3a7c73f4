#!/usr/bin/env python3
"""The railgun, the homing gun, the crossbow and the grenade launcher by touch, as a player uses them: dragged out of
the catalogue's Firearms page, taken by one finger and aimed and fired with a second. The railgun's slug goes through
a row of crates and wounds the human behind them; a homing round fired from a human's hand curves onto another
human; a mirrored crossbow's bolt sticks in a plank on its left; a launched grenade bursts where it lands.

usage: tests/play/launchers_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import math
import tempfile

from driver_game import Game
from humans_by_driver import close_tutorials

CAMERA_SIZE = 2.6  # half the view's height in world units
SCREEN_H = 720


class Field:
    """A stretch of Flatgrass with the catalogue slid away, the camera fixed over it."""

    def __init__(self, game, centre):
        self.game, self.centre = game, centre
        camera = game.find(name="Main Camera")[0]
        game.do(**{"do": "place", "id": camera, "at": centre})
        game.set(camera, "Camera", "size", CAMERA_SIZE)
        game.step(2)

    def screen_y(self, world_y):
        return SCREEN_H / 2 + (world_y - self.centre[1]) * SCREEN_H / (2 * CAMERA_SIZE)

    def spawn(self, entry, at):
        ids = self.game.do(**{"do": "spawn", "entry": entry, "at": at})["ids"]
        close_tutorials(self.game)
        return ids[0]

    def fire(self, weapon, height, toward, along=0.0, frames=40, aim=None):
        """Takes the weapon with one finger `along` units out from its origin toward its muzzle, lifts it to
        `height`, aims with a second finger a little way `toward` (+1 right, -1 left, at `aim` height) and then draws
        that finger out far enough to fire for `frames` frames."""
        g = self.game
        o = g.obj(weapon)
        turn, mirror = math.radians(o["angle"]), 1 if o["scale"][0] > 0 else -1
        pixels = along * SCREEN_H / (2 * CAMERA_SIZE) * mirror
        hold = [o["screen"][0] + pixels * math.cos(turn), o["screen"][1] + pixels * math.sin(turn)]
        g.touch("down", hold, 0)
        g.step(3)
        taken = g.get(g.find(name="Main Camera")[0], "CameraMovementForPhone", "GOtarget")
        assert taken == weapon, f"the finger took {taken and g.obj(taken)['name']}, not the {o['name']}"
        hold = [hold[0], self.screen_y(height)]
        g.touch("move", hold, 0)
        g.step(20)
        aim_y = self.screen_y(aim if aim is not None else height)
        g.touch("down", [hold[0] + 250 * toward, aim_y], 1)
        g.step(40)
        far = [5 if toward < 0 else 1275, aim_y]
        g.touch("move", far, 1)
        g.step(frames)
        g.touch("up", far, 1)
        g.step(2)
        g.touch("up", hold, 0)
        g.step(2)


def hurt(game, human):
    return [p for p in game.find(component="HumanController", under=human)
            if game.get(p, "HumanController", "health") < 100]


def drag_out(game, entry, to):
    """Drags an entry of the open catalogue page out onto the screen point `to`."""
    start = game.control(entry)
    game.touch("down", start)
    game.step(2)
    for i in range(1, 13):
        game.touch("move", [start[0] + (to[0] - start[0]) * i / 12, start[1] + (to[1] - start[1]) * i / 12])
        game.step(2)
    game.touch("up", to)
    game.step(2)
    close_tutorials(game)


def railgun_through_crates(game):
    game.tap("Firearms")
    game.step(20)
    drag_out(game, "Railgun", [900, 400])
    guns = game.find(name="Railgun(Clone)")
    assert guns, "the railgun came out of the catalogue"
    game.tap("Handle")
    game.step(30)
    field = Field(game, [14.2, 1.6])
    game.do(**{"do": "place", "id": guns[0], "at": [10.5, 0.3], "angle": 0})
    man = field.spawn("Human", [17.3, 0.9])
    crates = [field.spawn("Crate", [12.6 + 0.62 * k, 0.31]) for k in range(5)]
    game.step(40)
    field.fire(guns[0], 0.42, +1, frames=12)
    game.step(40)
    wounded = hurt(game, man)
    assert wounded, "the slug went through the crates into the human"
    for c in crates:
        assert game.get(c, "Breakable", "health") < 50, "every crate was passed through"


def homing_from_a_hand(game):
    field = Field(game, [34.2, 1.6])
    shooter = field.spawn("Human", [32.5, 0.9])
    target = field.spawn("Human", [37.5, 0.9])
    gun = field.spawn("Homing Gun", [33.2, 1.2])
    game.step(30)
    # The shooter's hand takes the gun lying by it by its grip (the context menu's "take" will do it; here it is
    # called).
    hand = game.find(name="LowerArmFront", under=shooter)[0]
    game.do(**{"do": "call", "id": hand, "component": "HumanController", "method": "Active"})
    assert game.get(hand, "HumanController", "takenObj") == gun, "the hand took the homing gun"
    game.step(60)
    # Taken by its barrel, clear of the arm that holds it.
    field.fire(gun, game.obj(gun)["position"][1] + 0.05, +1, along=0.3, frames=90,
               aim=game.obj(gun)["position"][1] + 0.3)
    game.step(60)
    assert hurt(game, target), "the homing round reached the other human"
    assert not hurt(game, shooter), "and never turned back onto its shooter"


def mirrored_crossbow_into_a_plank(game):
    game.tap("Handle")
    game.step(30)
    game.tap("Mirror")
    game.step(30)
    drag_out(game, "Crossbow", [900, 400])
    bows = game.find(name="Crossbow(Clone)")
    assert bows and game.obj(bows[0])["scale"][0] < 0, "a mirrored crossbow came out of the catalogue"
    game.tap("Mirror")
    game.step(30)
    game.tap("Handle")
    game.step(30)
    field = Field(game, [54.2, 1.8])
    game.do(**{"do": "place", "id": bows[0], "at": [55, 1.2], "angle": 0})
    # A plank stood up between two crates, so that it stays up.
    for x in (50.62, 51.38):
        field.spawn("Crate", [x, 0.31])
    plank = field.spawn("Plank", [51, 1.01])
    game.do(**{"do": "place", "id": plank, "angle": 90})
    game.step(30)
    field.fire(bows[0], 1.3, -1, frames=20)
    game.step(30)
    stuck = [b for b in game.find(component="BladeScript") if game.get(b, "BladeScript", "hitObjects")]
    assert stuck, "the bolt stuck in the plank"
    assert game.obj(stuck[0])["position"][0] < 52, "on the crossbow's left"


def grenade_where_it_lands(game):
    field = Field(game, [95, 2.6])
    launcher = field.spawn("Grenade Launcher", [91, 1.2])
    game.step(30)
    g = game
    at = g.obj(launcher)["screen"]
    hold = [at[0], field.screen_y(1.3)]
    g.touch("down", at, 0)
    g.step(3)
    g.touch("move", hold, 0)
    g.step(20)
    g.touch("down", [hold[0] + 250, hold[1] + 110], 1)
    g.step(40)
    g.touch("move", [hold[0] + 700, hold[1] + 320], 1)
    g.step(1)
    g.touch("up", [hold[0] + 700, hold[1] + 320], 1)
    g.step(1)
    last, blast = None, None
    for _ in range(200):
        g.step(1)
        rounds = [r for r in g.find(component="Detonator") if g.obj(r)["name"].startswith("Launcher Grenade")]
        if rounds:
            last = g.obj(rounds[0])["position"]
        blasts = [b for b in g.find(component="RemoveAfterAnimation") if g.obj(b)["name"].startswith("Explosion")]
        if blasts:
            blast = g.obj(blasts[0])["position"]
            break
    g.touch("up", hold, 0)
    g.step(2)
    assert last and blast, "a round was launched and burst"
    assert blast[0] > 94 and blast[1] < 1, f"it flew and burst on the ground where it landed: {blast}"
    assert abs(blast[0] - last[0]) < 0.6, "where the round was"


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(5)
        close_tutorials(game)
        railgun_through_crates(game)
        homing_from_a_hand(game)
        mirrored_crossbow_into_a_plank(game)
        grenade_where_it_lands(game)
        bad = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not bad, bad
        game.quit()
    print("driver: railgun, homing gun, crossbow and grenade launcher fired by touch")


if __name__ == "__main__":
    main()
