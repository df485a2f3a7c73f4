"""The game under the driver, for the play-throughs of tests/play/: commands go in one at a time and each answer is read
back; fingers go down on the controls the interface offers, by name."""
import json
import pathlib
import struct
import subprocess
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def driver_path():
    """The driver named on the command line, or the release build's."""
    return sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/release/knockabout-drive")


class Game:
    def __init__(self, data, size="1280x720"):
        self.proc = subprocess.Popen([driver_path(), "--data", data, "--size", size], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def do(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        assert answer["ok"], f"{command}: {answer}"
        return answer

    def step(self, frames=1):
        self.do(**{"do": "step", "frames": frames})

    def controls(self):
        return self.do(**{"do": "ui"})["controls"]

    def control_entry(self, name, text=None):
        """The reachable control of that name (and text, when given): id, name, kind, text and rect."""
        for c in self.controls():
            if c["name"] == name and (text is None or c.get("text") == text):
                return c
        raise AssertionError(f"no control named {name!r} {text or ''}within reach")

    def control(self, name):
        """The centre of the reachable control of that name."""
        x, y, w, h = self.control_entry(name)["rect"]
        return [x + w / 2, y + h / 2]

    def touch(self, phase, at, finger=0):
        self.do(**{"do": "touch", "finger": finger, "phase": phase, "at": list(at)})

    def drag(self, finger, points, frames_between=2, rest=0):
        self.touch("down", points[0], finger)
        self.step(1 + rest)
        for p in points[1:]:
            self.touch("move", p, finger)
            self.step(frames_between)
        self.touch("up", points[-1], finger)
        self.step(2)

    def tap(self, name):
        self.tap_control(self.control_entry(name))

    def tap_control(self, control):
        x, y, w, h = control["rect"]
        self.drag(9, [[x + w / 2, y + h / 2]])

    def find(self, **what):
        return self.do(**{"do": "find", **what})["ids"]

    def obj(self, ident):
        return self.do(**{"do": "object", "id": ident})

    def get(self, ident, component, field):
        return self.do(**{"do": "get", "id": ident, "component": component, "field": field})["value"]

    def set(self, ident, component, field, value):
        self.do(**{"do": "set", "id": ident, "component": component, "field": field, "value": value})

    def stats(self):
        return self.do(**{"do": "stats"})

    def quit(self):
        self.proc.stdin.close()
        assert self.proc.wait(timeout=60) == 0, "the driver did not quit cleanly"


def png(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives each pixel from the top left."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
