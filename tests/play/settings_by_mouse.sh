# The settings panel with a real mouse: open it, drag the interface volume down, switch mute on, close the panel and
# quit; the settings file must hold both changes. Run through tests/play/mouse.sh.
play() {
    click 1236 44          # the settings button, top right
    pause 1
    shot settings-open
    drag 1128 244 960 244  # the interface volume handle, to the left
    click 1213 422         # the mute switch
    pause 0.5
    shot settings-changed
    click 1232 126         # close
    pause 1
}

check() {
    local file
    file="$(data setting.txt)"
    [[ -n "$file" ]] || { echo "mouse: no settings file was written"; return 1; }
    python3 - "$file" << 'PY'
import json, sys
s = json.load(open(sys.argv[1]))
keys = ["UIVolume", "AmbientVolume", "EffectsVolume", "slowMotionScale", "UIScale", "ZoomSensitivity", "Gore", "Bloom",
        "Vignette", "Mute", "ExplosionChainReaction", "CameraShake", "ContextTutorial", "SelectTutorial",
        "WeaponTutorial", "RotationTutorial", "KillCount"]
assert list(s) == keys, f"keys {list(s)}"
assert s["UIVolume"] < 90, f"interface volume {s['UIVolume']}"
assert s["Mute"] is True, "mute"
print(f"mouse: settings kept: UIVolume {s['UIVolume']}, Mute {s['Mute']}")
PY
}
