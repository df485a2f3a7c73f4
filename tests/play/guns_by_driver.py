#!/usr/bin/env python3
"""Every gun by touch, through the driver, as a player uses them: each is dragged out of the Firearms page, carried
by a finger, aimed with a second finger at a human and fired; the human is wounded where the rounds went in and came
out (the laser pistol burns without a bleeding wound) and dies of a few hits; the sniper's round goes through a
plank on the way.
The same mirrored, aiming the other way, and a revolver that a human holds. The minigun's barrels spin while it
fires, run down to rest after, and glow once it is hot; in slow motion each round shows as a streak.

usage: tests/play/guns_by_driver.py [DRIVER] [SHOTS]   (SHOTS: a folder for screenshots, none when left out; the
       variable GUNS, a comma-separated list of catalogue names, tries only those)
"""
import math
import os
import sys
import tempfile

from driver_game import Game

GROUND = 0.86  # where a human's root stands on Flatgrass
PPU = 720 / 5.0  # screen pixels a unit with the camera's size at 2.5
SHOTS = sys.argv[2] if len(sys.argv) > 2 else None


def seconds(game, s):
    game.step(int(round(s * 60)))


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": f"{SHOTS}/{name}.png"})


def close_tutorials(game):
    game.step(40)
    for _ in range(4):
        if not any(c["name"] == "Close" for c in game.controls()):
            return
        game.tap("Close")
        game.step(40)


def out_of_the_catalogue(game, name):
    """Slides the catalogue in, drags the entry out of the Firearms page into the middle of the screen and slides the
    catalogue away again, so that it leaves the fingers room; the new gun's id."""
    if not any(c["name"] == "Firearms" for c in game.controls()):
        game.tap("Handle")
        game.step(40)
    game.tap("Firearms")
    game.step(20)
    start = game.control(name)
    before = set(game.find(component="Gun"))
    game.drag(0, [start, [start[0] + 200, start[1]], [640, 360]])
    close_tutorials(game)
    game.tap("Handle")
    game.step(40)
    new = [g for g in game.find(component="Gun") if g not in before]
    assert len(new) == 1, f"{name} came out of the catalogue: {new}"
    return new[0]


def wounds(game, human):
    return sum(game.get(p, "HumanController", "woundCount") for p in game.find(component="HumanController", under=human))


def health_lost(game, human):
    return sum(100 - game.get(p, "HumanController", "health")
               for p in game.find(component="HumanController", under=human))


BURNS = ("Laser Pistol",)  # a burn, not a bleeding wound


def dead(game, human):
    head = game.find(name="Head", under=human)[0]
    return game.get(head, "HumanController", "health") == 0


def shot_dead(game, human):
    """A dead head, or a dead chest under it, which drains the head's health to nothing within ten seconds."""
    return any(game.get(game.find(name=n, under=human)[0], "HumanController", "health") == 0
               for n in ("Head", "UpperBody"))


def fire_at_a_human(game, camera, name, x, mirrored):
    """Sets a human down and the gun five units away, carries the gun by a finger and aims it with a second finger at
    the human's chest until the human is dead; what it took."""
    human = game.do(**{"do": "spawn", "entry": "Human", "at": [x, GROUND]})["ids"][0]
    close_tutorials(game)
    gun = out_of_the_catalogue(game, name)
    side = -1 if mirrored else 1
    chest = game.find(name="UpperBody", under=human)[0]
    height = game.obj(chest)["position"][1]
    gun_at = [x - side * 5, height]
    game.do(**{"do": "place", "id": camera, "at": [x - side * 2.5, 1.6, game.obj(camera)["position"][2]]})
    game.set(camera, "Camera", "size", 2.5)
    game.do(**{"do": "place", "id": gun, "at": gun_at, "angle": 0, "scale": [side, 1, 1]})
    if name == "Sniper Rifle":  # it goes through a plank standing in front of the human
        game.do(**{"do": "spawn", "entry": "Plank", "at": [x - side * 1.5, 1.05]})
        plank = game.find(name="Plank(Clone)")[-1]
        game.do(**{"do": "place", "id": plank, "at": [x - side * 1.5, 1.05], "angle": 90})
    game.step(2)
    gx, gy = game.obj(gun)["screen"]
    game.touch("down", [gx, gy])
    game.step(1)
    game.touch("move", [gx, gy + 8])
    game.step(2)
    assert game.get(camera, "CameraMovementForPhone", "GOtarget") == gun, f"the finger took the {name}"
    cx, cy = game.obj(chest)["screen"]
    game.touch("down", [cx, cy], finger=1)
    game.step(1)
    shots = {"first": 0, "wounds": 0, "frames": 0}
    for k in range(12 * 60):
        cx, cy = game.obj(chest)["screen"]
        game.touch("move", [cx, cy + 4 * math.sin(k / 7)], finger=1)
        game.touch("move", [gx, gy + 8], finger=0)
        game.step(1)
        if k == (3 if name == "Sniper Rifle" else 25):
            shot(game, f"{name.lower().replace(' ', '_')}{'_mirrored' if mirrored else ''}_firing")
        if not shots["wounds"] and (health_lost(game, human) if name in BURNS else wounds(game, human)):
            shots["wounds"] = k
        if shot_dead(game, human):
            shots["frames"] = k
            break
    game.touch("up", [cx, cy], finger=1)
    game.touch("up", [gx, gy + 8], finger=0)
    game.step(2)
    assert shots["wounds"], f"the {name} wounded the human"
    if name in BURNS:
        assert not wounds(game, human), f"the {name} burns and leaves no bleeding wound"
    assert shots["frames"], f"the {name} shot the human dead within twelve seconds"
    for waited in range(15 * 60):
        if dead(game, human):
            break
        game.step(1)
    assert dead(game, human), f"the human shot by the {name} died"
    shot(game, f"{name.lower().replace(' ', '_')}{'_mirrored' if mirrored else ''}_after")
    hurt = [(game.obj(p)["name"], game.get(p, "HumanController", "woundCount"))
            for p in game.find(component="HumanController", under=human)
            if game.get(p, "HumanController", "woundCount")]
    print(f"  {name}{' mirrored' if mirrored else ''}: first wound after {shots['wounds']} frames, "
          f"shot dead after {shots['frames'] / 60:.1f} s, dead {waited / 60:.1f} s later, wounds {hurt}")
    return gun, human


def held_by_a_human(game, camera, name, x):
    """A human takes the gun in its front hand; a finger carries the gun, the human hanging from it, and a second
    finger aims it at another human, who is wounded."""
    holder = game.do(**{"do": "spawn", "entry": "Human", "at": [x, GROUND]})["ids"][0]
    target = game.do(**{"do": "spawn", "entry": "Human", "at": [x + 5.5, GROUND]})["ids"][0]
    close_tutorials(game)
    gun = out_of_the_catalogue(game, name)
    hand = next(p for p in game.find(component="HumanController", under=holder)
                if game.get(p, "HumanController", "hand") and "Front" in game.obj(p)["name"])
    at = game.obj(hand)["position"]
    game.do(**{"do": "place", "id": gun, "at": [at[0] + 0.1, at[1]], "angle": 0})
    game.step(1)
    game.do(**{"do": "call", "id": hand, "component": "HumanController", "method": "Active"})
    game.step(2)
    assert game.get(hand, "HumanController", "takenObj") == gun, f"the human took the {name}"
    game.do(**{"do": "place", "id": camera, "at": [x + 2.5, 1.6, game.obj(camera)["position"][2]]})
    game.set(camera, "Camera", "size", 2.5)
    seconds(game, 0.5)
    gx, gy = game.obj(gun)["screen"]
    game.touch("down", [gx, gy])
    game.step(1)
    game.touch("move", [gx, gy + 30])
    game.step(2)
    assert game.get(camera, "CameraMovementForPhone", "GOtarget") == gun, f"the finger took the held {name}"
    chest = game.find(name="LowerBody", under=target)[0]  # low: a held gun climbs with each kick
    cx, cy = game.obj(chest)["screen"]
    game.touch("down", [cx, cy], finger=1)
    for k in range(6 * 60):  # the kick of each shot throws a held gun up and the arm brings it back
        game.touch("move", [gx, gy + 30], finger=0)
        game.touch("move", list(game.obj(chest)["screen"]), finger=1)
        game.step(1)
        if k == 40:
            shot(game, f"{name.lower().replace(' ', '_')}_held_by_a_human")
    game.touch("up", [cx, cy], finger=1)
    game.touch("up", [gx, gy + 30], finger=0)
    game.step(2)
    assert game.get(hand, "HumanController", "takenObj") == gun, "the human kept the gun"
    assert wounds(game, target), f"the {name} held by a human wounded the other"
    print(f"  {name} held by a human: the other human has {wounds(game, target)} wounds")


def minigun_spins_and_glows(game, camera, gun):
    """Fired on its own, the minigun spins up at once, runs down after and glows once hot."""
    spin = gun
    at = game.obj(gun)["position"]
    game.do(**{"do": "place", "id": gun, "at": [at[0], 0.4], "angle": 0})
    game.do(**{"do": "place", "id": camera, "at": [at[0], 0.6, game.obj(camera)["position"][2]]})
    game.set(camera, "Camera", "size", 1.2)
    seconds(game, 1)
    game.set(gun, "Gun", "isShooting", True)
    frames = []
    for k in range(8):
        game.step(1)
        frames.append(game.get(spin, "MinigunSpinning", "spinSpeed"))
        shot(game, f"minigun_spin_{k}")
    assert frames[-1] == 30, f"the barrels spin at full speed: {frames}"
    game.set(gun, "Gun", "isShooting", False)
    run_down = 0
    while game.get(spin, "MinigunSpinning", "spinSpeed") > 0 and run_down < 4 * 60:
        game.step(1)
        run_down += 1
    assert 0 < run_down < 4 * 60, "the barrels run down and stop"
    game.set(gun, "Properties", "temperature", 800)
    game.set(gun, "Gun", "isShooting", True)
    for k in range(4):
        game.step(2)
        shot(game, f"minigun_hot_{k}")
    game.set(gun, "Gun", "isShooting", False)
    game.set(camera, "Camera", "size", 2.5)
    print(f"  Minigun: spun up in one frame, ran down in {run_down / 60:.2f} s")


def tracers_in_slow_motion(game, camera, guns):
    """In slow motion each round shows as a streak on its way; the time scale comes back afterwards."""
    game.tap("Slow")
    seconds(game, 1.5)
    scale = game.stats()["timeScale"]
    assert scale < 0.5, f"slow motion: {scale}"
    for gun in guns:
        at = game.obj(gun)["position"]
        game.do(**{"do": "place", "id": gun, "at": [at[0], 1.5], "angle": 0})
        game.do(**{"do": "place", "id": camera, "at": [at[0] - 2, 1.6, game.obj(camera)["position"][2]]})
        game.step(1)
        game.do(**{"do": "call", "id": gun, "component": "Gun", "method": "Shoot"})
        game.step(3)
        rounds = game.find(component="Bullet")
        assert rounds, "a round in flight"
        name = game.obj(gun)["name"].split("(")[0].lower().replace(" ", "_")
        shot(game, f"{name}_tracer")
        seconds(game, 1)
    game.tap("Slow")
    seconds(game, 1.5)


# Each map takes five: the revolver, sniper rifle and minigun come on the last, where they are looked at again.
ALL_GUNS = ["Pistol", "Submachine Gun", "Rifle", "Shotgun", "Laser Pistol",
            "Railgun", "Homing Gun", "Revolver", "Sniper Rifle", "Minigun"]
GUNS = os.environ["GUNS"].split(",") if "GUNS" in os.environ else ALL_GUNS
PER_MAP = 5  # guns tried on one fresh map, so that none is fired at the map's far edge


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        camera = game.find(name="Main Camera")[0]
        x = 20
        guns = {}
        for i, name in enumerate(GUNS):
            if i and i % PER_MAP == 0:
                game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
                game.step(30)
                camera = game.find(name="Main Camera")[0]
                x, guns = 20, {}
            for mirrored in [False, True]:
                gun, human = fire_at_a_human(game, camera, name, x, mirrored)
                x += 14
            guns[name] = gun
        held_by_a_human(game, camera, "Revolver", x)
        if "Minigun" in guns:
            minigun_spins_and_glows(game, camera, guns["Minigun"])
        tracers_in_slow_motion(game, camera, [g for n, g in guns.items() if n in ("Revolver", "Sniper Rifle", "Minigun")])
        errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not errors, errors
        game.quit()
    print("driver: every gun aimed and fired by touch at a human, also mirrored, until he dies")


if __name__ == "__main__":
    main()
