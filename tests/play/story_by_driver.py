#!/usr/bin/env python3
"""The playground's whole story by touch, through the driver, as a new player plays it: from the menu pick a map, drag a
crate out of the catalogue under its preview and drop it, grab, throw and turn it, pan and pinch the camera, select with
a rectangle, move and turn the selection while paused, slow, speed and stop time, clear the map and go back to the menu.

usage: tests/play/story_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import math
import tempfile

from driver_game import Game


def line(a, b, n=10):
    return [[a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n] for i in range(n + 1)]


def closeTutorials(game):
    """The first spawns each show a first-use tutorial: read it, and close it."""
    for _ in range(4):
        if not any(c["name"] == "Close" for c in game.do(**{"do": "ui"})["controls"]):
            return
        game.tap("Close")
        game.step(40)


def story(game):
    game.step(30)
    assert game.stats()["scene"] == "Menu"
    game.tap("Default")
    game.step(150)
    assert game.stats()["scene"] == "Playground", "the map card leads to the playground"
    camera = game.find(name="Main Camera")[0]

    # Drag a crate out of the catalogue: a preview follows the finger, and the crate lands where the finger lifts.
    game.tap("Misc")
    start = game.control("Crate")
    path = line(start, [760, 330], 12)
    game.do(**{"do": "touch", "finger": 0, "phase": "down", "at": path[0]})
    game.step(2)
    for p in path[1:]:
        game.do(**{"do": "touch", "finger": 0, "phase": "move", "at": p})
        game.step(2)
    previews = game.find(component="GhostRenderer")
    assert previews, "a half-transparent preview follows the finger"
    game.do(**{"do": "touch", "finger": 0, "phase": "up", "at": path[-1]})
    game.step(5)
    crates = game.find(name="Crate(Clone)")
    assert len(crates) == 1, "the crate was spawned"
    crate = crates[0]
    game.step(90)
    closeTutorials(game)

    # Grab and throw it.
    at = game.obj(crate)["screen"]
    game.drag(0, line(at, [at[0] + 30, at[1] + 50], 6), frames_between=1)  # a gentle toss
    moved = game.get(crate, "RigidBody", "velocity")
    assert math.hypot(*moved) > 1, f"a throw keeps its speed: {moved}"
    game.step(180)

    # Carry it to the middle of the screen and turn it there with a second finger.
    at = game.obj(crate)["screen"]
    middle = [640, 300]
    game.do(**{"do": "touch", "finger": 0, "phase": "down", "at": at})
    game.step(3)
    for p in line(at, middle, 10)[1:]:
        game.do(**{"do": "touch", "finger": 0, "phase": "move", "at": p})
        game.step(3)
    before = game.obj(crate)["angle"]  # a finger held still would open the object's menu: turn at once
    game.do(**{"do": "touch", "finger": 1, "phase": "down", "at": [middle[0] + 150, middle[1]]})
    game.step(3)
    for i in range(1, 9):
        a = i * math.pi / 16
        game.do(**{"do": "touch", "finger": 1, "phase": "move",
                   "at": [middle[0] + 150 * math.cos(a), middle[1] + 150 * math.sin(a)]})
        game.step(3)
    game.step(10)
    turned = game.obj(crate)["angle"]
    game.do(**{"do": "touch", "finger": 1, "phase": "up", "at": [middle[0], middle[1] + 150]})
    game.step(2)
    game.do(**{"do": "touch", "finger": 0, "phase": "up", "at": middle})
    game.step(3)
    assert abs(turned - before) > 20, f"two fingers turn the held object ({before} -> {turned})"
    game.step(120)

    # Pan with one finger on empty space, and pinch to zoom.
    x0 = game.obj(camera)["position"][0]
    game.drag(0, line([900, 550], [700, 550], 8))
    assert game.obj(camera)["position"][0] > x0 + 0.5, "dragging empty space pans"
    size0 = game.get(camera, "Camera", "size")
    game.do(**{"do": "touch", "finger": 0, "phase": "down", "at": [450, 450]})
    game.do(**{"do": "touch", "finger": 1, "phase": "down", "at": [850, 450]})
    game.step(2)
    for i in range(1, 8):
        game.do(**{"do": "touch", "finger": 0, "phase": "move", "at": [450 + 20 * i, 450]})
        game.do(**{"do": "touch", "finger": 1, "phase": "move", "at": [850 - 20 * i, 450]})
        game.step(2)
    game.do(**{"do": "touch", "finger": 0, "phase": "up", "at": [590, 450]})
    game.do(**{"do": "touch", "finger": 1, "phase": "up", "at": [710, 450]})
    game.step(3)
    assert game.get(camera, "Camera", "size") > size0, "bringing two fingers together zooms out"
    game.step(60)

    # Select with a rectangle: rest a finger on empty space, then draw over the crate.
    at = game.obj(crate)["screen"]
    corner = [at[0] - 120, at[1] + 120]
    game.drag(0, line(corner, [at[0] + 120, at[1] - 60], 8), rest=40)
    selected = game.get(camera, "CameraMovementForPhone", "selectedObjects")
    assert crate in selected, f"the rectangle selects the crate: {selected}"

    # Pause, then move and turn the selection while time stands still.
    game.tap("Pause")
    game.step(90)
    assert game.stats()["timeScale"] == 0, "the pause button stops time"
    at = game.obj(crate)["screen"]
    p0 = game.obj(crate)["position"]
    game.drag(0, line(at, [at[0] + 120, at[1] + 60], 6))
    p1 = game.obj(crate)["position"]
    assert math.hypot(p1[0] - p0[0], p1[1] - p0[1]) > 0.5, "the selection moves while paused"

    # Slow, speed and stop time.
    game.tap("Pause")  # play again
    game.step(90)
    assert game.stats()["timeScale"] == 1
    game.tap("Slow")
    game.step(90)
    assert 0 < game.stats()["timeScale"] < 1, "slow motion"
    game.tap("Fast")
    game.step(90)
    assert game.stats()["timeScale"] >= 1, "back to speed"
    game.tap("Pause")
    game.step(90)
    assert game.stats()["timeScale"] == 0, "stopped"
    game.tap("Pause")
    game.step(90)

    # Clear the map, and go back to the menu.
    game.tap("Clear")
    game.step(30)
    controls = [c["name"] for c in game.do(**{"do": "ui"})["controls"]]
    everything = next(n for n in controls if "verything" in n or n == "Clear All" or n == "All")
    game.tap(everything)
    game.step(30)
    assert not game.find(name="Crate(Clone)"), "clearing removes what was spawned"
    assert game.find(tag="Bound"), "and keeps the map"
    game.tap("Home")
    game.step(150)
    assert game.stats()["scene"] == "Menu", "home goes back to the menu"
    log = game.do(**{"do": "log"})["lines"]
    bad = [l for l in log if l["level"] in ("Error", "Exception")]
    assert not bad, bad


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        story(game)
        game.quit()
    print("driver: the whole story played by touch, from the menu to a cleared map and back")


if __name__ == "__main__":
    main()
