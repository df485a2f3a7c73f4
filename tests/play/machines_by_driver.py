#!/usr/bin/env python3
"""Machines through the driver, as a player meets them: a Motor Wheel dragged out of the Machines page; a car of a
Plank and two Motor Wheels with a Button wired to both that drives off, comes back reversed and brakes; a Thruster
that lifts the Crate it is fixed to and scorches the plank below it; a Piston that lifts a Crate; a Gyroscope that
rights a Plank hung from a rope; a Button that fires a Pistol; and a Timer that keeps switching a Piston. Every switch is a finger
pressing a Button's cap; every wire and weld is a stroke of a finger with the joint tool.

usage: tests/play/machines_by_driver.py [DRIVER] [SHOTS]   (DRIVER defaults to build/release/knockabout-drive)
"""
import json
import math
import pathlib
import sys
import tempfile

from driver_game import Game

SHOTS = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None


def seconds(game, s):
    game.step(int(round(s * 60)))


def spawn(game, entry, at, angle=None):
    root = game.do(**{"do": "spawn", "entry": entry, "at": at})["ids"][0]
    if angle is not None:
        game.do(**{"do": "place", "id": root, "angle": angle})
    return root


def child(game, root, name):
    return game.find(name=name, under=root)[0]


def pos(game, ident):
    return game.obj(ident)["position"]


def look(game, at, size=2.5):
    close_tutorials(game)
    camera = game.find(name="Main Camera")[0]
    game.do(**{"do": "place", "id": camera, "at": [at[0], at[1], pos(game, camera)[2]]})
    game.set(camera, "Camera", "size", size)
    game.step(2)


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": str(SHOTS / f"{name}.png")})


def close_tutorials(game):
    """The first spawns each show a first-use tutorial: close it."""
    game.step(10)
    for _ in range(4):
        if not any(c["name"] == "Close" for c in game.controls()):
            break
        game.tap("Close")
        game.step(40)


def join(game, label, a, b, off_a=(0, 0), off_b=(0, 0), stop_time=True, along_b=0):
    """The joint tool joins object a to object b by a finger's stroke, while time stands still: from a's position
    moved by off_a to b's position moved by off_b (world units), as they lie once time has stopped."""
    from joints_by_driver import Playground  # the joint tool's own play-through knows its menu and strokes

    tool = Playground(game)
    tool.look_at(*pos(game, a)[:2])
    if stop_time:
        tool.pause()
    pa, pb = pos(game, a), pos(game, b)
    if along_b:  # off_b then lies along b's own length, as b lies now
        turn = math.radians(game.obj(b)["angle"])
        off_b = (along_b * math.cos(turn), along_b * math.sin(turn))
    tool.look_at((pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2)
    close_tutorials(game)
    tool.choose(label)
    tool.stroke((pa[0] + off_a[0], pa[1] + off_a[1]), (pb[0] + off_b[0], pb[1] + off_b[1]))
    close_tutorials(game)
    tool.choose("Grab")
    if stop_time:
        tool.pause()


def weld(game, a, b, off_a=(0, 0), off_b=(0, 0), stop_time=True, along_b=0):
    join(game, "Weld", a, b, off_a, off_b, stop_time, along_b)
    assert any(r["constraintId"] == 6 and r["endObject"] == b for r in game.get(a, "Properties", "constraints")), \
        "welded by touch"


def wire(game, a, b, off_b=(0, 0), stop_time=True):
    join(game, "Wire", a, b, (0, 0), off_b, stop_time)
    assert any(r["constraintId"] == 13 and r["endObject"] == b for r in game.get(a, "Properties", "constraints")), \
        "wired by touch"


def press(game, button, hold=0.3):
    """A finger pushes the Button's cap down into its housing, holds it there, and lets go."""
    x, y = game.obj(child(game, button, "Cap"))["screen"]
    game.touch("down", [x, y + 4])
    game.step(1)
    for k in range(1, 7):
        game.touch("move", [x, y + 4 - 6 * k])
        game.step(1)
    assert game.do(**{"do": "call", "id": button, "component": "ButtonM", "method": "pressed"})["value"], \
        "the cap went down under the finger"
    seconds(game, hold)
    game.touch("up", [x, y - 30])
    seconds(game, 0.3)
    assert not game.do(**{"do": "call", "id": button, "component": "ButtonM", "method": "pressed"})["value"], \
        "the cap sprang back"


def loudest(game, frames):
    """The loudest sample heard over some frames, or None where the driver has no sound device to listen through."""
    with tempfile.TemporaryDirectory() as folder:
        command = {"do": "listen", "frames": frames, "path": f"{folder}/heard.wav"}
        game.proc.stdin.write(json.dumps(command) + "\n")
        game.proc.stdin.flush()
        answer = json.loads(game.proc.stdout.readline())
    return answer.get("peak") if answer.get("ok") else None


def sounds(game, what, quiet, frames=30):
    """The machine is heard over the scene's own sounds."""
    peak = loudest(game, frames)
    if peak is not None and quiet is not None:
        assert peak > 1.3 * quiet, f"{what} is not heard: {peak:.3f} against {quiet:.3f}"


def no_faults(game):
    bad = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
    assert not bad, bad


def from_the_catalogue(game):
    """The Machines tab, then a Motor Wheel dragged out onto the grass."""
    game.tap("Machines")
    game.step(10)
    start = game.control("Motor Wheel")
    target = [900, 300]
    game.touch("down", start)
    game.step(2)
    for i in range(1, 13):
        game.touch("move", [start[0] + (target[0] - start[0]) * i / 12, start[1] + (target[1] - start[1]) * i / 12])
        game.step(2)
    game.touch("up", target)
    game.step(2)
    wheels = game.find(name="Motor Wheel(Clone)")
    assert wheels, "the motor wheel came out of the catalogue"
    close_tutorials(game)
    game.tap("Handle")  # the catalogue slides out of the way
    seconds(game, 1)
    return wheels[0]


def car(game, x):
    plank = spawn(game, "Plank", [x, 0.76])
    back, front = spawn(game, "Motor Wheel", [x - 0.8, 0.29]), spawn(game, "Motor Wheel", [x + 0.8, 0.29])
    button = spawn(game, "Button", [x + 2.5, 0.1])  # out of the way: unmirrored, the motors drive to the left
    for m in (back, front):  # from its mounting plate to the middle of the plank
        weld(game, m, plank, off_a=(0, 0.38), off_b=(0, 0.02))
        wire(game, button, m, off_b=(0, 0.38))
    seconds(game, 1)
    look(game, [x, 1])
    shot(game, "car_ready")
    x0 = pos(game, plank)[0]
    quiet = loudest(game, 30)
    press(game, button)
    sounds(game, "the motors' hum", quiet)
    seconds(game, 1)
    look(game, [pos(game, plank)[0], 1])
    shot(game, "car_driving")
    seconds(game, 1)
    x1 = pos(game, plank)[0]
    assert x0 - x1 >= 5, f"the car drove only {x0 - x1:.2f}"
    spin = abs(game.get(child(game, back, "Wheel"), "RigidBody", "angularVelocity"))
    assert spin <= 1000 * 1.2, f"a wheel spins at {spin:.0f} degrees a second, above its top speed"
    assert abs(game.obj(plank)["angle"]) < 20, "the car stays on its wheels"
    for m in (back, front):  # the context menu's reverse switch, set here until the menu lands
        game.set(m, "MotorWheel", "isReversed", -1)
    seconds(game, 0.5)
    x2 = pos(game, plank)[0]
    seconds(game, 2)
    x3 = pos(game, plank)[0]
    assert x3 > x2 + 2, f"reversed, the car went from {x2:.2f} to {x3:.2f}"
    press(game, button)  # off: the brakes hold the wheels
    seconds(game, 1)
    speed = abs(game.get(plank, "RigidBody", "velocity")[0])
    assert speed < 0.1, f"braked, the car still moves at {speed:.2f}"
    xs = pos(game, plank)[0]
    seconds(game, 1)
    assert abs(pos(game, plank)[0] - xs) < 0.05, "and it stays put"
    print(f"car: drove {x0 - x1:.2f} in 2.5 s, reversed {x3 - x2:.2f} in 2 s, braked to {speed:.3f}")


def thruster(game, x):
    behind = spawn(game, "Plank", [x, 0.06])
    jet = spawn(game, "Thruster", [x, 0.7])
    crate = spawn(game, "Crate", [x, 1.24])
    button = spawn(game, "Button", [x - 1.5, 0.1])
    weld(game, jet, crate)
    wire(game, button, jet)
    seconds(game, 1)
    look(game, [x, 1.2])
    y0, warm = pos(game, crate)[1], game.get(behind, "Properties", "temperature")
    quiet = loudest(game, 30)
    press(game, button, hold=0.1)
    scorched = game.get(behind, "Properties", "temperature") - warm
    shot(game, "thruster_lifting")
    sounds(game, "the thruster's roar", quiet)
    seconds(game, 0.7)
    y1 = pos(game, crate)[1]
    assert y1 - y0 > 1.5, f"the thruster lifted the crate only {y1 - y0:.2f}"
    assert scorched > 3, f"the plank behind it warmed only {scorched:.1f} degrees"
    press(game, button, hold=0.1)
    seconds(game, 2)
    print(f"thruster: lifted the crate {y1 - y0:.2f} in 1.6 s, the plank behind warmed {scorched:.1f} degrees")
    game.do(**{"do": "call", "id": jet, "method": "Active"})  # left off before it goes


def piston(game, x):
    p = spawn(game, "Piston", [x, 0.24])
    crate = spawn(game, "Crate", [x, 0.9])
    button = spawn(game, "Button", [x - 1.2, 0.1])
    wire(game, button, p)
    seconds(game, 1)
    look(game, [x - 0.4, 0.6], 1.5)
    y0 = pos(game, crate)[1]
    shot(game, "piston_down")
    press(game, button)
    seconds(game, 1)
    shot(game, "piston_up")
    y1 = pos(game, crate)[1]
    assert y1 - y0 > 0.18, f"the piston lifted the crate only {y1 - y0:.2f}"
    press(game, button)
    seconds(game, 1)
    assert abs(pos(game, crate)[1] - y0) < 0.05, "switched off, it lets the crate down again"
    print(f"piston: lifted the crate {y1 - y0:.2f}")


def gyroscope(game, x):
    """A plank hung tilted from the world by a rope at its middle, where the gyroscope is welded on: switched on,
    the gyroscope turns it level."""
    from joints_by_driver import Playground

    look(game, [x, 1.2])
    game.tap("Pause")  # set up in the air, tilted, while time stands still
    seconds(game, 1.5)
    plank = spawn(game, "Plank", [x, 1.6], angle=50)
    gyro = spawn(game, "Gyroscope", [x, 1.6], angle=50)
    button = spawn(game, "Button", [x - 1.8, 0.1])
    weld(game, gyro, plank, along_b=0.32, stop_time=False)  # from its middle to the plank just past its rim
    wire(game, button, gyro, stop_time=False)
    tool = Playground(game)
    tool.look_at(x, 2)
    tool.choose("Rope")
    tool.stroke((x, 1.6), (x, 3.2))  # up from the gyroscope to the sky
    close_tutorials(game)
    tool.choose("Grab")
    assert any(r["constraintId"] == 2 for r in game.get(gyro, "Properties", "constraints")), "hung by touch"
    game.tap("Pause")
    seconds(game, 1.5)
    look(game, [x - 0.5, 1.2])
    tilted = game.obj(plank)["angle"]
    shot(game, "gyroscope_tilted")
    press(game, button, hold=0.1)
    angles = []
    for _ in range(70):  # it swings about level, less each time
        seconds(game, 0.1)
        angles.append((game.obj(plank)["angle"] + 180) % 360 - 180)
    shot(game, "gyroscope_righted")
    swing = max(abs(a) for a in angles[-10:])
    assert abs(tilted) > 20 and swing < 6, f"the gyroscope left the plank swinging {swing:.1f} degrees (from {tilted:.1f})"
    print(f"gyroscope: plank from {tilted:.1f} to within {swing:.1f} degrees of level in 7 s")


def pistol(game, x):
    """Each shot warms the pistol by its temperatureAddition, so its warmth counts the shots."""
    gun = spawn(game, "Pistol", [x, 0.2])
    button = spawn(game, "Button", [x - 1.2, 0.1])
    wire(game, button, gun)
    seconds(game, 1)
    look(game, [x - 0.4, 0.6], 1.5)
    per_shot = game.get(gun, "Gun", "temperatureAddition")
    cold = game.get(gun, "Properties", "temperature")
    x, y = game.obj(child(game, button, "Cap"))["screen"]
    game.touch("down", [x, y + 4])
    game.step(1)
    for k in range(1, 7):
        game.touch("move", [x, y + 4 - 6 * k])
        game.step(1)
    shot(game, "pistol_fired")
    first = (game.get(gun, "Properties", "temperature") - cold) / per_shot
    seconds(game, 1)
    held = (game.get(gun, "Properties", "temperature") - cold) / per_shot
    game.touch("up", [x, y - 30])
    seconds(game, 1)
    after = (game.get(gun, "Properties", "temperature") - cold) / per_shot
    assert 0.8 < first < 1.5, f"one shot at the press, not {first:.1f}"
    assert held > 2.2, f"held down, it kept firing at its own rate: only {held:.1f} shots in a second"
    assert after < held + 0.5, "let go, it stops"
    print(f"pistol: one shot at the press, {held:.1f} after a second held down")


def timer(game, x, quiet):
    t = spawn(game, "Timer", [x - 1, 0.25])
    p = spawn(game, "Piston", [x, 0.24])
    wire(game, t, p)
    look(game, [x - 0.5, 0.6], 1.5)
    states = []
    for _ in range(40):
        seconds(game, 0.1)
        states.append(game.get(p, "Piston", "activationInput"))
    shot(game, "timer")
    sounds(game, "the timer's tick", quiet, frames=70)
    flips = sum(1 for a, b in zip(states, states[1:]) if a != b)
    assert flips >= 3, f"the timer switched the piston {flips} times in 4 s"
    print(f"timer: switched the piston {flips} times in 4 s")


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        quiet = loudest(game, 30)  # the scene's own sounds
        from_the_catalogue(game)
        close_tutorials(game)
        car(game, 30)
        thruster(game, 60)
        piston(game, 80)
        gyroscope(game, 90)
        pistol(game, 100)
        timer(game, 110, quiet)
        no_faults(game)
        game.quit()
    print("machines by driver: all played")


if __name__ == "__main__":
    main()
