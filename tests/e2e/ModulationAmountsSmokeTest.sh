#!/usr/bin/env bash
# Drives the real stand-alone app as a person would, on a private Xvfb display with a window manager:
# hovers the Delay Time knob, moves up onto its "V1X" amount and drags it, types the "V1Y" amount,
# checks that the right-click
# menu replaces the amount popup, drags LFO 1 onto a transform knob, then closes the window with its
# close button (which saves the state into the host's settings file) and finds both amounts there.
# Every wait polls for its condition with a time limit. CORVANE_KEEP_E2E names a folder that keeps
# the screenshots.
set -euo pipefail

app="$1"
. "$(dirname "$0")/Session.sh"
e2e_start_display 1920x1200
e2e_start_window_manager
e2e_write_settings '<VALUE name="LfoEditorExpanded" val="1"/>' '<VALUE name="TransformEditorExpanded" val="1"/>'
HOME="$work/home" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
alive() { kill -0 "$app_pid" 2>/dev/null || { echo "the app died: $1"; cat "$work/app.log"; exit 1; }; }
e2e_wait_for_window

# The editor (1000 by 920) sits at the bottom of the window's content, centred; the host's title bar
# and notice lie above it. Editor points are turned into screen points from the window's place.
editor_height=920
origin_x=0
origin_y=0
window_width=0
locate_editor() {
    local geometry x y height
    geometry="$(xdotool getwindowgeometry --shell "$window")"
    x="$(echo "$geometry" | sed -n 's/^X=//p')"
    y="$(echo "$geometry" | sed -n 's/^Y=//p')"
    window_width="$(echo "$geometry" | sed -n 's/^WIDTH=//p')"
    height="$(echo "$geometry" | sed -n 's/^HEIGHT=//p')"
    local side=$(( (window_width - 1000) / 2 ))
    origin_x=$(( x + side ))
    origin_y=$(( y + height - editor_height - side ))
}
sx() { echo $(( origin_x + $1 )); }
sy() { echo $(( origin_y + $1 )); }
shot() { import -window root "$work/$1.png"; }
# Pixels that differ between two shots inside an editor rectangle (x y w h).
changed() {
    local crop="$5x$6+$(sx "$3")+$(sy "$4")"
    convert "$work/$1.png" -crop "$crop" +repage "$work/a.png"
    convert "$work/$2.png" -crop "$crop" +repage "$work/b.png"
    local count
    count="$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)"
    echo "${count%%[^0-9]*}"
}
# Takes shots until the editor rectangle differs from the reference shot by more than a number of
# pixels (or, with "same", differs by at most that number), for up to ten seconds.
wait_change() {
    local name="$1" reference="$2" x="$3" y="$4" w="$5" h="$6" limit="$7" mode="${8:-differ}"
    for _ in $(seq 1 40); do
        shot "$name"
        local count
        count="$(changed "$reference" "$name" "$x" "$y" "$w" "$h")"
        if [ "$mode" = same ]; then [ "$count" -le "$limit" ] && return 0; else [ "$count" -gt "$limit" ] && return 0; fi
        sleep 0.25
    done
    echo "last count: $count"
    return 1
}
pixel() { convert "$work/$1.png" -format "%[pixel:p{$(sx "$2"),$(sy "$3")}]" info:; }
# Moves the pointer in small steps, as a hand does.
glide() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps=12
    for i in $(seq 1 "$steps"); do
        xdotool mousemove "$(sx $(( x0 + (x1 - x0) * i / steps )))" "$(sy $(( y0 + (y1 - y0) * i / steps )))"
        sleep 0.03
    done
}

# Wait for the window to hold the whole editor and for the editor to be painted (the vector-space
# views below the transforms are not flat).
painted=0
for _ in $(seq 1 80); do
    locate_editor
    if [ "$window_width" -ge 1000 ] && [ "$origin_x" -ge 0 ] && [ "$origin_y" -ge 0 ]; then
        shot start
        deviation="$(convert "$work/start.png" -crop "1000x300+$(sx 0)+$(sy 620)" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
        awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }' && { painted=1; break; }
    fi
    sleep 0.25
done
[ "$painted" = 1 ] || { echo "the editor never showed: $(xdotool getwindowgeometry "$window")"; exit 1; }
echo "editor origin on the screen: $origin_x,$origin_y"

# Editor points (the starter sound puts a delay in the second slot): the Delay Time knob, the
# "V1X" amount of its popup (the first of six, above the knob), LFO 1's wave and the X knob of the
# first vector space's first transform.
delay_time=(393 838)
v1x=(305 754)
v1y_name=(340 785)
lfo1_wave=(280 176)
transform_x=(262 327)

# 1. Hovering the knob opens the popup of its six amounts above it.
xdotool mousemove "$(sx 500)" "$(sy 600)"
sleep 0.3
shot idle
glide 500 600 "${delay_time[@]}"
wait_change popup idle 270 735 222 60 400 || { echo "the amount popup did not open"; exit 1; }
echo "popup background at its margin: $(pixel popup 285 754)"
[ "$(pixel popup 285 754)" = "srgb(20,20,20)" ] || { echo "the popup is not opaque"; exit 1; }

# 2. Up onto "V1X" (across the popup's edge) and a drag upwards turns the amount.
glide "${delay_time[@]}" "${v1x[@]}"
sleep 0.5
shot on-row
[ "$(pixel on-row 285 754)" = "srgb(20,20,20)" ] || { echo "the popup closed on the way to its row"; exit 1; }
xdotool mousedown 1
for _ in $(seq 1 10); do
    xdotool mousemove_relative -- 0 -6
    sleep 0.03
done
xdotool mouseup 1
wait_change dragged on-row 290 739 30 30 20 || { echo "dragging V1X did not change it"; exit 1; }
alive "after dragging an amount"

# Typing: a click on the "V1Y" name turns it into a field; the typed amount replaces the old one.
# A field that opened late on a loaded machine may miss the keys: then the click and the typing are
# repeated, which does no harm, since the same value is typed.
glide "${v1x[@]}" "${v1y_name[@]}"
typed=0
for attempt in 1 2 3; do
    xdotool click 1
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 50 "0.5"
    xdotool key Return
    if wait_change typed dragged 325 739 30 30 20; then typed=1; break; fi
    echo "typing $attempt into V1Y changed nothing"
done
[ "$typed" = 1 ] || { echo "typing an amount did not change it"; exit 1; }

# 3. Leaving both closes the popup after its grace time.
glide "${v1y_name[@]}" 500 600
wait_change closed idle 270 740 222 50 150 same || { echo "the popup stayed after the pointer left"; exit 1; }

# 4. The right-click menu of the knob does not open over its amounts: they close, the menu shows.
glide 500 600 "${delay_time[@]}"
wait_change popup-again idle 270 735 222 60 400 || { echo "the amount popup did not open again"; exit 1; }
# A right click a loaded machine missed is given again, as a user would.
menu_shown=0
for attempt in 1 2 3; do
    xdotool click 3
    if wait_change menu popup-again 300 700 180 80 400; then menu_shown=1; break; fi
    echo "right click $attempt opened no menu"
done
[ "$menu_shown" = 1 ] || { echo "the knob's menu did not open"; exit 1; }
# The menu (200 pixels wide) opens above the knob; the popup (222 wide) reached past its left edge.
for _ in $(seq 1 20); do
    shot menu
    [ "$(pixel menu 286 770)" = "$(pixel idle 286 770)" ] && break
    sleep 0.25
done
[ "$(pixel menu 286 770)" = "$(pixel idle 286 770)" ] || { echo "the amount popup stayed under the menu"; exit 1; }
# A click elsewhere puts the menu away.
xdotool mousemove "$(sx 500)" "$(sy 600)" click 1
wait_change menu-closed idle 300 745 180 45 100 same || { echo "the menu stayed"; exit 1; }

# 5. LFO 1 dragged from its wave onto the transform knob assigns it and opens that knob's popup.
# On a loaded machine a drag can be taken for a click (its first moves arrive late): a second drag is
# tried then, which does no harm, since a drop keeps an amount that is already set.
shot before-assign
assigned=0
for attempt in 1 2; do
    xdotool mousemove "$(sx "${lfo1_wave[0]}")" "$(sy "${lfo1_wave[1]}")" mousedown 1
    glide "${lfo1_wave[@]}" "${transform_x[@]}"
    sleep 0.3
    shot dragging
    xdotool mouseup 1
    if wait_change assigned before-assign 100 250 350 70 400; then assigned=1; break; fi
    echo "drag $attempt of LFO 1 opened no amount popup"
    xdotool mousemove "$(sx 500)" "$(sy 600)"
    sleep 0.5
done
[ "$assigned" = 1 ] || { echo "dropping LFO 1 opened no amount popup"; exit 1; }
alive "after dropping a modulator"
xdotool mousemove "$(sx 500)" "$(sy 600)"
sleep 1

# 6. The window's close button saves the state into the host's settings file; both amounts are there.
shot final
locate_editor
geometry="$(xdotool getwindowgeometry --shell "$window")"
wx="$(echo "$geometry" | sed -n 's/^X=//p')"
wy="$(echo "$geometry" | sed -n 's/^Y=//p')"
xdotool mousemove "$(( wx + window_width - 18 ))" "$(( wy + 13 ))" click 1
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && { echo "the app did not quit from its close button"; exit 1; }
app_pid=""

settings="$work/home/.config/Corvane.settings"
[ -f "$settings" ] || { echo "no host settings file"; exit 1; }
# The host keeps the state as the framework's own base-64 form of the state document.
values="$(python3 - "$settings" DelayTime1_Effect_VectorSpace1X X_VectorSpace1Transform1_Lfo1 \
    DelayTime1_Effect_VectorSpace1Y <<'PYTHON'
import re, sys
table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
text = open(sys.argv[1], encoding="utf-8").read()
found = re.search(r'name="filterState" val="([^"]*)"', text)
size, _, chars = found.group(1).partition(".")
size = int(size)
data = bytearray(size)
bit = 0
for c in chars:
    v = table.index(c)
    for j in range(6):
        if bit < size * 8 and (v >> j) & 1:
            data[bit >> 3] |= 1 << (bit & 7)
        bit += 1
state = bytes(data)[bytes(data).find(b"<"):].split(b"\0")[0].decode("utf-8")
for name in sys.argv[2:]:
    value = re.search(r'id="%s" val="([^"]*)"' % re.escape(name), state)
    print(value.group(1) if value else "absent")
PYTHON
)"
v1x_value="$(echo "$values" | sed -n 1p)"
lfo_value="$(echo "$values" | sed -n 2p)"
v1y_value="$(echo "$values" | sed -n 3p)"
echo "saved V1X amount of Delay Time: $v1x_value (starter 0.62), typed V1Y: $v1y_value," \
    "LFO 1 amount of Transform 1 X: $lfo_value"
awk -v v="$v1x_value" 'BEGIN { exit !(v > 0.64) }' || { echo "the dragged amount was not saved"; exit 1; }
awk -v v="$v1y_value" 'BEGIN { exit !(v > 0.749 && v < 0.751) }' || { echo "the typed amount 0.5 was not saved"; exit 1; }
awk -v v="$lfo_value" 'BEGIN { exit !(v > 0.62 && v < 0.63) }' || { echo "the dropped LFO was not assigned at 0.25"; exit 1; }
echo "modulation amounts edited, assigned and saved"
