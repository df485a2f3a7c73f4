# The catalogue with a real mouse: pick the Default map in the menu, drag a human out of the open catalogue into the world, close the tutorial that the
# first spawn shows, open the Misc page, flip the catalogue and drag a wheel out mirrored, and quit. The game's log must show both
# spawns, and the settings file the tutorial as seen. Run through tests/play/mouse.sh.
play() {
    shot menu
    click 297 262          # the Default map's card in the menu
    pause 2.5              # the curtain closes, the playground loads and the curtain opens
    shot catalogue-open
    drag 130 100 700 420   # the human, out into the world
    pause 1
    shot catalogue-human
    click 826 515          # the tutorial's "Got it"
    pause 0.5
    click 44 324           # the Misc page's tab
    pause 0.5
    click 44 676           # the mirror button, bottom left of the catalogue
    pause 0.5
    drag 232 312 900 420   # the wheel
    pause 1
    shot catalogue-wheel
}

check() {
    local log="$out/catalogue_by_mouse.log" file
    grep -q "Spawned Human" "$log" || { echo "mouse: the human was not spawned"; return 1; }
    grep -q "Spawned Wheel" "$log" || { echo "mouse: the wheel was not spawned"; return 1; }
    if grep -E "^(Error|Exception) ::" "$log"; then
        echo "mouse: errors in the log"
        return 1
    fi
    file="$(data setting.txt)"
    [[ -n "$file" ]] || { echo "mouse: no settings file was written"; return 1; }
    python3 - "$file" << 'PY'
import json, sys
s = json.load(open(sys.argv[1]))
assert s["RotationTutorial"] is True, "the first spawn's tutorial was not recorded"
print("mouse: human and wheel spawned from the catalogue; the first tutorial recorded")
PY
}
