#!/usr/bin/env bash
# Starts the real stand-alone app on a private Xvfb display, drags the first macro
# knob, presses Ctrl+Z, switches to the B side with the header's A/B button and drags the second macro
# knob there, switches to A and back to B, then closes the window with its close button, which makes the
# app save its state in its settings file. The saved state must hold the first macro at the starter sound's value (the
# drag was undone) and the second at the value B's drag left (the live side is B). Every wait polls
# with a time limit. Exits 77 (skipped) without python3, which reads the saved state.
set -euo pipefail

app="$1"
starter="$(cd "$(dirname "$0")/../../resources" && pwd)/StarterPreset.corvane"
command -v python3 >/dev/null 2>&1 || { echo "python3 is not installed"; exit 77; }

. "$(dirname "$0")/Session.sh"
e2e_start_display 1280x1024
e2e_write_settings
HOME="$work/home" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
alive() { kill -0 "$app_pid" 2>/dev/null || { echo "the app died: $1"; cat "$work/app.log"; exit 1; }; }
e2e_wait_for_window

# Waits up to ten seconds for the rectangle (x y w h) to differ from the shot `reference` by more
# than `threshold` pixels (or, with "same", by at most that many: a partial repaint may leave a
# pixel of an edge otherwise anti-aliased); leaves the last shot as `name`.
wait_for() {
    local mode="$1" reference="$2" name="$3" threshold="$4" x="$5" y="$6" w="$7" h="$8" n
    for _ in $(seq 1 50); do
        shot "$name"
        n="$(changed "$reference" "$name" "$x" "$y" "$w" "$h")"
        if [ "$mode" = differ ] && [ "$n" -gt "$threshold" ]; then return 0; fi
        if [ "$mode" = same ] && [ "$n" -le "$threshold" ]; then return 0; fi
        sleep 0.2
    done
    echo "last count: $n"
    return 1
}
# After a change has begun to show: waits until two looks at the rectangle, a fifth of a second apart,
# agree, so that a drag still being taken in is not mistaken for its result; leaves the last as `name`.
wait_settled() {
    local name="$1" x="$2" y="$3" w="$4" h="$5"
    for _ in $(seq 1 50); do
        cp "$work/$name.png" "$work/$name-before.png"
        sleep 0.2
        shot "$name"
        [ "$(changed "$name-before" "$name" "$x" "$y" "$w" "$h")" -le 4 ] && return 0
    done
    return 1
}
# The window stops growing once the editor is in: wait until two looks agree.
previous=""
for _ in $(seq 1 50); do
    current="$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')"
    [ "$current" = "$previous" ] && break
    previous="$current"
    sleep 0.2
done
e2e_locate_editor
echo "editor offset in the window: $offset_x,$offset_y"

# Drags a knob centred at editor (x, y) upwards by 60 pixels, the pointer ending elsewhere.
drag_up() {
    xdotool mousemove --window "$window" "$(wx "$1")" "$(wy "$2")" mousedown 1
    for step in $(seq 1 12); do
        xdotool mousemove --window "$window" "$(wx "$1")" "$(wy $(( $2 - 5 * step )))"
    done
    xdotool mouseup 1
    # Away in a few steps, as a hand moves: one jump's motion can be taken in before the release.
    for step in 1 2 3 4; do
        xdotool mousemove --window "$window" "$(wx $(( $1 - (($1 - 300) * step) / 4 )))" "$(wy $(( $2 - 60 + ((360 - $2) * step) / 4 )))"
        sleep 0.05
    done
}

# Knob areas (knob and value label) of the first two macros, and the A/B button.
macro1="676 6 75 101"
macro2="757 6 75 101"
ab_x=480
ab_y=53

# Painted and settled: two looks at the header, a fifth of a second apart, agree.
xdotool mousemove --window "$window" "$(wx 300)" "$(wy 300)"
shot start
for _ in $(seq 1 50); do
    sleep 0.2
    shot settled
    [ "$(changed start settled 6 6 988 101)" -eq 0 ] && break
    cp "$work/settled.png" "$work/start.png"
done

drag_up 713 39
wait_for differ start dragged 20 $macro1 || { echo "dragging the first macro did not turn it"; exit 1; }
wait_settled dragged $macro1 || { echo "the first macro did not come to rest"; exit 1; }
alive "after dragging a knob"
xdotool key --clearmodifiers ctrl+z
wait_for same start undone 4 $macro1 || { echo "Ctrl+Z did not turn the first macro back"; exit 1; }
echo "Ctrl+Z turned the first macro back"

xdotool mousemove --window "$window" "$(wx $ab_x)" "$(wy $ab_y)" click 1
xdotool mousemove --window "$window" "$(wx 300)" "$(wy 300)"
wait_for differ undone on-b 10 454 41 52 24 || { echo "the A/B button did not switch to B"; exit 1; }
drag_up 794 39
wait_for differ on-b b-dragged 20 $macro2 || { echo "dragging the second macro on B did not turn it"; exit 1; }
wait_settled b-dragged $macro2 || { echo "the second macro did not come to rest"; exit 1; }

xdotool mousemove --window "$window" "$(wx $ab_x)" "$(wy $ab_y)" click 1
xdotool mousemove --window "$window" "$(wx 300)" "$(wy 300)"
wait_for same start on-a 4 $macro2 || { echo "switching to A did not bring A's second macro back"; exit 1; }
xdotool mousemove --window "$window" "$(wx $ab_x)" "$(wy $ab_y)" click 1
xdotool mousemove --window "$window" "$(wx 300)" "$(wy 300)"
wait_for same b-dragged on-b-again 4 $macro2 || { echo "switching to B did not bring B's second macro back"; exit 1; }
echo "A/B switched both ways"
alive "after switching sides"

# The window's own close button (JUCE draws the title bar, at the window's top right) saves the state
# in the stand-alone's settings and quits.
close_x=$(( $(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p') - 18 ))
for _ in $(seq 1 5); do
    xdotool mousemove --window "$window" "$close_x" 14
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    for _ in $(seq 1 50); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null || break
done
if kill -0 "$app_pid" 2>/dev/null; then echo "the app did not quit on closing its window"; exit 1; fi
app_pid=""

settings="$(find "$work/home" -name 'Corvane.settings' | head -n 1)"
[ -n "$settings" ] || { echo "no stand-alone settings file"; ls -R "$work/home"; exit 1; }

# The settings hold the state in JUCE's own base-64 form ("size.characters", six bits a character,
# lowest bit first).
python3 - "$settings" "$starter" <<'PYTHON'
import re, sys, xml.etree.ElementTree as ET
settings, starter = sys.argv[1], sys.argv[2]
encoded = next(v.get("val") for v in ET.parse(settings).getroot() if v.get("name") == "filterState")
size, chars = encoded.split(".", 1)
alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
bits = 0
for i, c in enumerate(chars):
    bits |= alphabet.index(c) << (6 * i)
state = bits.to_bytes((6 * len(chars) + 7) // 8, "little")[: int(size)].decode("utf-8")

def values(text):
    return dict(re.findall(r'<param id="([^"]+)" val="([^"]+)"', text))

saved, initial = values(state), values(open(starter, encoding="utf-8").read())
print("Macro_1 starter %s saved %s; Macro_2 starter %s saved %s"
      % (initial["Macro_1"], saved["Macro_1"], initial["Macro_2"], saved["Macro_2"]))
if float(saved["Macro_1"]) != float(initial["Macro_1"]):
    sys.exit("the undone drag is in the saved state")
if float(saved["Macro_2"]) == float(initial["Macro_2"]):
    sys.exit("the saved state is not side B's")
PYTHON
echo "the saved state holds the undo and side B"
