#!/usr/bin/env python3
"""The settings panel through the driver, as a finger uses it: open the panel, type volumes into the interface
volume's number field (a number in range, one past the end, and text that is no number), switch mute on, quit;
start again on the same data folder and find both kept in the panel and in the settings file.

usage: tests/play/settings_by_driver.py [DRIVER]   (DRIVER defaults to build/release/knockabout-drive)
"""
import json
import pathlib
import tempfile

from driver_game import Game as DrivenGame


class Game(DrivenGame):
    """The game with the settings panel within reach."""

    def open_panel(self):
        self.do(**{"do": "scene", "name": "Playground"})
        self.step(30)
        self.tap("Settings Button")
        self.step(40)
        row = self.do(**{"do": "find", "name": "UI Volume"})["ids"][0]
        return (self.do(**{"do": "find", "name": "Slider", "under": row})["ids"][0],
                self.do(**{"do": "find", "name": "Value", "under": row})["ids"][0])

    def type_into(self, field_id, text):
        field = next(c for c in self.do(**{"do": "ui"})["controls"] if c["id"] == field_id)
        self.tap_control(field)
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
        game.tap("Mute")
        assert game.get(game.control_entry("Mute")["id"], "Toggle", "isOn") is True
        game.tap("Close")
        game.step(30)
        game.quit()

        game = Game(data)
        slider, field = game.open_panel()
        assert game.get(slider, "Slider", "value") == 37, "the typed volume after a restart"
        assert game.get(field, "TextField", "text") == "37"
        assert game.get(game.control_entry("Mute")["id"], "Toggle", "isOn") is True, "mute after a restart"
        game.quit()
        saved = json.loads((pathlib.Path(data) / "setting.txt").read_text())
        assert saved["UIVolume"] == 37 and saved["Mute"] is True, saved
    print("driver: typed volume and mute kept across a restart")


if __name__ == "__main__":
    main()
