#!/usr/bin/env python3
"""Saved contraptions through the driver, as a player meets them: a contraption file left in the saves folder by
another player is on the saves page with its picture after a restart, and a broken one is named in the log and left
out; two crates selected with a finger, a finger resting on one opens the menu, and Save opens the dialog with the
picture of both; a typed name and Save close it. When this build writes contraption files, the new save is on the page
at once with a picture of both, and dragging it out spawns it there, mirrored when the catalogue is flipped. A human
that was shot, dressed and bandaged and lost an arm is saved the same way, and after a restart of the game it comes
back from the saves page mirrored, as it was. Screenshots and the saves' pictures go to the folder named by
SAVES_SHOTS.

usage: tests/play/saves_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import os
import pathlib
import tempfile

import car_by_driver
from driver_game import Game, png
from joints_by_driver import Playground
from machines_by_driver import press, seconds
from menu_by_driver import Player, close_tutorials

SHOTS = os.environ.get("SAVES_SHOTS")


def shot(game, name):
    if SHOTS:
        game.do(**{"do": "shot", "path": os.path.join(SHOTS, name + ".png")})


def cart(x, y):
    """A little cart: a wooden box on two wheels, outlined dark."""
    def wheel(cx):
        return (x - cx) ** 2 + (y - 46) ** 2
    if wheel(20) <= 49 or wheel(44) <= 49:
        return (40, 42, 48, 255) if wheel(20) > 9 and wheel(44) > 9 else (150, 154, 160, 255)
    if 10 <= x <= 53 and 22 <= y <= 42:
        edge = x in (10, 53) or y in (22, 42)
        return (70, 44, 26, 255) if edge else ((196, 136, 76, 255) if y < 27 else (166, 108, 56, 255))
    return (0, 0, 0, 0)


def hand_written_save(icon):
    return ('{"icon":[' + ",".join(str(b) for b in icon) + '],"iconSize":{"x":64.0,"y":64.0},'
            '"saveObjectContainers":[]}')


def save_icon(saves, name):
    """The picture a contraption file holds, as PNG bytes."""
    text = (saves / (name + ".zuvsave")).read_text()
    start = text.index('"icon":[') + len('"icon":[')
    return bytes(int(b) for b in text[start:text.index("]", start)].split(",") if b)


def keep_icon(saves, name):
    if SHOTS:
        pathlib.Path(SHOTS, name.replace(" ", "-").lower() + "-icon.png").write_bytes(save_icon(saves, name))


def save_selection(game, p, corners, touch, name):
    """Draws the selection rectangle, opens the menu on one of the selected, and saves under a typed name."""
    selected = p.select(*corners)
    p.long_press(touch)
    assert p.menu_open(), "the menu opened"
    game.tap_control(p.entry("Save"))
    game.step(30)
    game.tap("Name")
    game.do(**{"do": "type", "text": name})
    game.step(2)
    game.tap("Save")
    game.step(30)
    return selected


def drag_out(game, name, to):
    x, y, w, h = game.control_entry(name)["rect"]
    start = [x + w / 2, y + h / 2]
    steps = 10
    game.drag(3, [start] + [[start[0] + (to[0] - start[0]) * i / steps, start[1] + (to[1] - start[1]) * i / steps]
                            for i in range(1, steps + 1)])
    game.step(30)


def body(game, root):
    """Each body part of a human by name: the part it hangs from, its health and what it wears."""
    out = {}
    for part in game.find(component="HumanController", under=root):
        o = game.obj(part)
        out[o["name"]] = {"parent": game.obj(o["parent"])["name"] if o.get("parent") else None,
                          "health": game.get(part, "HumanController", "health"),
                          "clothes": len(game.get(part, "HumanController", "clothesIds"))}
    return out


def hurt_human(game, p):
    """A human on the grass, shot in the chest, its front arm blown apart, a jacket and a bandage put on."""
    root = p.spawn("Human", [12, 0.86])
    game.step(60)
    part = lambda name: game.find(name=name, under=root)[0]
    chest = part("MiddleBody")
    game.do(**{"do": "call", "id": chest, "component": "HumanController", "method": "Hit",
               "args": [game.obj(chest)["position"][:2], 30, 0]})
    arm = part("UpperArmFront")
    game.do(**{"do": "call", "id": arm, "component": "HumanController", "method": "Hit",
               "args": [game.obj(arm)["position"][:2], 30000, 0]})
    game.step(10)
    leg = part("LowerLegBack")
    p.spawn("Bandage", game.obj(leg)["position"][:2])
    p.spawn("Jacket", game.obj(root)["position"][:2])  # laid over the human, each piece goes onto its part
    game.step(60)
    return root


def human_after_restart(data, saves):
    game = Game(data)
    game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
    game.step(30)
    game.tap("Handle")  # the catalogue slides out of the way
    game.step(40)
    p = Player(game)
    root = hurt_human(game, p)
    before = body(game, root)
    assert "UpperArmFront" not in before, "the arm is gone"
    assert before["LowerLegBack"]["clothes"] >= 1, f"the bandage is on: {before}"
    assert sum(b["clothes"] for b in before.values()) >= 2, f"the jacket is on: {before}"
    head = p.screen(game.find(name="Head", under=root)[0])
    # A contraption comes back centred where it is dropped: its centre is that of the pieces below the human's root.
    pieces = [p.screen(c) for c in game.obj(root)["children"]]
    centre = [sum(c[0] for c in pieces) / len(pieces), sum(c[1] for c in pieces) / len(pieces)]
    shot(game, "human-before")
    save_selection(game, p, ([head[0] - 80, head[1] - 90], [head[0] + 80, head[1] + 200]), head, "Patient")
    assert (saves / "Patient.zuvsave").exists(), "the human is saved"
    keep_icon(saves, "Patient")
    game.quit()

    game = Game(data)  # a restart: the saves page lists the file again
    game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
    game.step(30)
    game.tap("Saves")
    game.step(20)
    assert "Patient" in [c["name"] for c in saves_entries(game)], "the human is on the saves page"
    game.tap("Mirror")
    game.step(30)
    before_roots = set(game.find(tag="Ragdoll"))
    drag_out(game, "Patient", centre)
    game.step(60)
    roots = [r for r in game.find(name="Human(Clone)") if r not in before_roots]
    assert len(roots) == 1, f"one human came back: {roots}"
    after = body(game, roots[0])
    assert game.obj(roots[0])["scale"][0] < 0, "mirrored with the catalogue"
    assert sorted(after) == sorted(before), f"the same parts: {sorted(before)} then {sorted(after)}"
    for name, was in before.items():
        now = after[name]
        assert now["parent"] == was["parent"], f"{name} hangs from {now['parent']}, not {was['parent']}"
        assert now["clothes"] == was["clothes"], f"{name} wears {now['clothes']}, not {was['clothes']}"
        assert abs(now["health"] - was["health"]) < 2, f"{name}: health {now['health']}, not {was['health']}"
    shot(game, "human-after")
    errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
    assert not errors, errors
    game.quit()


def car_after_saving(data, saves):
    """The car of the car play-through, saved, spawned mirrored further along, and driven by its own button."""
    game = Game(data)
    game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
    game.step(30)
    p, menu = Playground(game), Player(game)
    plank, wheels, button = car_by_driver.build(p)
    parts = [plank, *wheels, button]
    screens = [menu.screen(i) for i in parts]
    low = [min(s[0] for s in screens) - 70, min(s[1] for s in screens) - 70]
    high = [max(s[0] for s in screens) + 70, max(s[1] for s in screens) + 40]
    save_selection(game, menu, (low, high), menu.screen(plank), "Car")
    assert (saves / "Car.zuvsave").exists(), "the car is saved"
    keep_icon(saves, "Car")
    x = car_by_driver.X - 8
    p.look_at(x, 1.5)
    if not any(c["name"] == "Saves" for c in game.controls()):
        game.tap("Handle")
        game.step(40)
    game.tap("Saves")
    game.step(20)
    game.tap("Mirror")
    game.step(30)
    before = set(game.find(component="Properties"))
    drag_out(game, "Car", p.screen((x, 0.6)))
    made = [i for i in game.find(component="Properties") if i not in before]
    names = {game.obj(i)["name"]: i for i in made}
    assert len(made) == 4 and "Plank(Clone)" in names and "Button(Clone)" in names, f"the car came back: {names}"
    game.tap("Handle")  # the catalogue out of the way of the button
    game.step(40)
    seconds(game, 1)
    new_plank, new_button = names["Plank(Clone)"], names["Button(Clone)"]
    p.look_at(p.pos(new_button)[0], 1.5)
    x0 = p.pos(new_plank)[0]
    press(game, new_button)
    seconds(game, 2.5)
    x1 = p.pos(new_plank)[0]
    assert abs(x1 - x0) >= 3, f"the loaded car drove only {abs(x1 - x0):.2f}"
    assert abs(game.obj(new_plank)["angle"]) < 20, "the loaded car stays on its wheels"
    shot(game, "car-driven")
    errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
    assert not errors, errors
    game.quit()


def saves_entries(game):
    return [c for c in game.controls() if c["kind"] == "Button" and c["rect"][2] == 96 and c["rect"][0] > 70]


def main():
    with tempfile.TemporaryDirectory() as data:
        saves = pathlib.Path(data) / "Saves"
        saves.mkdir()
        (saves / "Cart.zuvsave").write_text(hand_written_save(png(64, 64, cart)))
        (saves / "Scrap.zuvsave").write_text('{"icon":[137,80,78')
        game = Game(data)
        game.do(**{"do": "scene", "name": "Playground", "map": "Flatgrass"})
        game.step(30)
        game.tap("Saves")
        game.step(20)
        names = [c["name"] for c in saves_entries(game)]
        assert "Cart" in names and "Scrap" not in names, names
        log = [l["text"] for l in game.do(**{"do": "log"})["lines"]]
        assert "Broken save: Scrap.zuvsave" in log, "the broken file is named in the log"
        shot(game, "saves-page")

        game.tap("Handle")  # the catalogue slides out of the way
        game.step(40)
        p = Player(game)
        crate = p.spawn("Crate", [10, 1])
        other = p.spawn("Crate", [11.5, 1])
        game.step(60)
        a, b = p.screen(crate), p.screen(other)
        selected = p.select([a[0] - 60, a[1] - 60], [b[0] + 60, b[1] + 60])
        assert len(selected) == 2, selected
        p.long_press(p.screen(crate))
        assert p.menu_open(), "the crate's menu opened"
        game.tap_control(p.entry("Save"))
        game.step(30)
        assert any(c["name"] == "Name" for c in game.controls()), "the save dialog is open"
        game.tap("Name")
        game.do(**{"do": "type", "text": "Crate Tower"})
        game.step(2)
        shot(game, "save-dialog")
        game.tap("Save")
        game.step(30)
        assert not any(c["name"] == "Name" for c in game.controls()), "the dialog closed"

        assert (saves / "Crate Tower.zuvsave").exists(), "the save is written"
        keep_icon(saves, "Crate Tower")
        assert len(save_icon(saves, "Crate Tower")) > 200, "the picture shows the crates"
        game.tap("Handle")
        game.step(40)
        game.tap("Saves")
        game.step(20)
        assert "Crate Tower" in [c["name"] for c in saves_entries(game)], "the new save is listed at once"
        game.tap("Mirror")
        game.step(30)
        x, y, w, h = game.control_entry("Crate Tower")["rect"]
        before = set(game.find(component="Properties"))
        game.drag(3, [[x + w / 2, y + h / 2]] + [[x + w / 2 + 60 * i, y + h / 2] for i in range(1, 10)])
        game.step(30)
        made = [i for i in game.find(component="Properties") if i not in before]
        assert len(made) == 2, f"dragging the save out spawned both crates: {made}"
        assert all(game.obj(i)["scale"][0] < 0 for i in made), "spawned mirrored with the catalogue"
        shot(game, "save-spawned")
        errors = [l for l in game.do(**{"do": "log"})["lines"] if l["level"] in ("Error", "Exception")]
        assert not errors, errors
        game.quit()
        human_after_restart(data, saves)
        car_after_saving(data, saves)
    print("saves by driver: ok")


if __name__ == "__main__":
    main()
