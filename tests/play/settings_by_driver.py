#!/usr/bin/env python3
"""The settings panel through the driver, as a finger uses it: open the panel, type volumes into the interface
volume's number field (a number in range, one past the end, and text that is no number), switch mute on, quit;
start again on the same data folder and find both kept in the panel and in the settings file.

usage: tests/play/settings_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
DRIVER = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/release/knockabout-drive")
WIDTH, HEIGHT = 1280, 720


class Game:
    """One run of the driver; commands go in one at a time and each answer is read back."""

    def __init__(self, data):
        self.proc = subprocess.Popen([DRIVER, "--data", data, "--size", f"{WIDTH}x{HEIGHT}"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def do(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        assert answer["ok"], f"{command}: {answer}"
        return answer

    def step(self, frames):
        self.do(**{"do": "step", "frames": frames})

    def tap(self, control):
        x, y, w, h = control["rect"]
        at = [x + w / 2, y + h / 2]
        self.do(**{"do": "touch", "finger": 0, "phase": "down", "at": at})
        self.step(1)
        self.do(**{"do": "touch", "finger": 0, "phase": "up", "at": at})
        self.step(2)

    def control(self, name, text=None):
        for c in self.do(**{"do": "ui"})["controls"]:
            if c["name"] == name and (text is None or c.get("text") == text):
                return c
        raise AssertionError(f"no control {name} {text or ''} on screen")

    def get(self, id, component, field):
        return self.do(**{"do": "get", "id": id, "component": component, "field": field})["value"]

    def open_panel(self):
        self.do(**{"do": "scene", "name": "Playground"})
        self.step(30)
        self.tap(self.control("Settings Button"))
        self.step(40)
        row = self.do(**{"do": "find", "name": "UI Volume"})["ids"][0]
        return (self.do(**{"do": "find", "name": "Slider", "under": row})["ids"][0],
                self.do(**{"do": "find", "name": "Value", "under": row})["ids"][0])

    def type_into(self, field_id, text):
        field = next(c for c in self.do(**{"do": "ui"})["controls"] if c["id"] == field_id)
        self.tap(field)
        self.do(**{"do": "type", "text": text, "submit": True})
        self.step(2)

    def quit(self):
        self.proc.stdin.close()
        assert self.proc.wait(timeout=60) == 0, "the driver did not quit cleanly"


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(data)
        slider, field = game.open_panel()
        for typed, value, shown in [("42", 42, "42"), ("250", 100, "100"), ("-", 100, "-"), ("37", 37, "37")]:
            game.type_into(field, typed)
            assert game.get(slider, "Slider", "value") == value, f"typed {typed!r}"
            assert game.get(field, "TextField", "text") == shown, f"typed {typed!r}"
        mute = game.control("Mute")
        game.tap(mute)
        assert game.get(mute["id"], "Toggle", "isOn") is True
        game.tap(game.control("Close"))
        game.step(30)
        game.quit()

        game = Game(data)
        slider, field = game.open_panel()
        assert game.get(slider, "Slider", "value") == 37, "the typed volume after a restart"
        assert game.get(field, "TextField", "text") == "37"
        assert game.get(game.control("Mute")["id"], "Toggle", "isOn") is True, "mute after a restart"
        game.quit()
        saved = json.loads((pathlib.Path(data) / "setting.txt").read_text())
        assert saved["UIVolume"] == 37 and saved["Mute"] is True, saved
    print("driver: typed volume and mute kept across a restart")


if __name__ == "__main__":
    main()
