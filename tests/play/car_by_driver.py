#!/usr/bin/env python3
"""A car built and driven by touch alone, through the driver: a Plank, two Motor Wheels welded under it with the
joint tool and a Button wired to both; a finger on the Button starts it and it drives; pressed again, the motors
brake and it stops; the context menu reverses both motors and it drives back.

usage: tests/play/car_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import tempfile

from driver_game import Game
from joints_by_driver import Playground, close_tutorials
from machines_by_driver import press, seconds
from menu_by_driver import Player

X = 30  # where the car is built
WHEEL_Y = 0.29
PLANK_Y = 0.76
MOUNT = 0.38  # the height of a motor's mounting plate over its axle


def build(p):
    """Parts set down while time stands still, joined by strokes of a finger with the joint tool."""
    p.look_at(X + 1, 1.5)
    p.pause()
    plank = p.spawn("Plank", (X, PLANK_Y))
    wheels = [p.spawn("Motor Wheel", (X + dx, WHEEL_Y)) for dx in (-0.8, 0.8)]
    button = p.spawn("Button", (X + 2.5, 0.1))
    close_tutorials(p.game)
    p.choose("Weld")
    for w in wheels:
        wx = p.pos(w)[0]
        p.stroke((wx, WHEEL_Y + MOUNT), (X, PLANK_Y + 0.02))  # from its plate to the middle of the plank
    p.choose("Wire")
    for w in wheels:
        p.stroke(p.pos(button)[:2], (p.pos(w)[0], WHEEL_Y + MOUNT))
    p.choose("Grab")
    for w in wheels:
        kinds = sorted(r["constraintId"] for r in p.records(w))
        assert 6 in kinds, f"a motor is welded to the plank: {p.records(w)}"
    wires = [r for r in p.records(button) if r["constraintId"] == 13]
    assert sorted(r["endObject"] for r in wires) == sorted(wheels), f"the button is wired to both motors: {wires}"
    p.pause()
    seconds(p.game, 1)
    return plank, wheels, button


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        p = Playground(game)
        menu = Player(game)
        plank, wheels, button = build(p)

        x0 = p.pos(plank)[0]
        press(game, button)
        seconds(game, 2.5)
        x1 = p.pos(plank)[0]
        assert abs(x1 - x0) >= 5, f"the car drove only {abs(x1 - x0):.2f}"
        assert abs(game.obj(plank)["angle"]) < 20, "the car stays on its wheels"
        p.look_at((x1 + p.pos(button)[0]) / 2, 1.5)  # the car and its button in view

        press(game, button)  # off: the motors hold their wheels
        seconds(game, 1)
        speed = abs(game.get(plank, "RigidBody", "velocity")[0])
        assert speed < 0.1, f"braked, the car still moves at {speed:.2f}"
        p.look_at(p.pos(plank)[0], 1.5)
        for w in wheels:  # standing, the menu turns each motor round
            menu.choose(w, "ReverseEngine")
        x2 = p.pos(plank)[0]
        p.look_at(p.pos(button)[0], 1.5)
        press(game, button)
        seconds(game, 2.5)
        x3 = p.pos(plank)[0]
        assert (x3 - x2) * (x1 - x0) < 0 and abs(x3 - x2) > 2, f"reversed, the car went from {x2:.2f} to {x3:.2f}"
        p.look_at(p.pos(button)[0], 1.5)
        press(game, button)
        seconds(game, 1)
        assert abs(game.get(plank, "RigidBody", "velocity")[0]) < 0.1, "braked again"
        errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not errors, errors
        game.quit()
    print(f"driver: a car built by touch drove {abs(x1 - x0):.1f} units, reversed {abs(x3 - x2):.1f} and braked to "
          f"{speed:.3f}")


if __name__ == "__main__":
    main()
