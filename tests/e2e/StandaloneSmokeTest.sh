#!/usr/bin/env bash
# Starts the real stand-alone app on a private Xvfb display, waits for its window, clicks into it,
# takes a screenshot and checks that the editor painted something. Bounded to about a minute.
set -euo pipefail

app="$1"
. "$(dirname "$0")/Session.sh"
e2e_start_display 1280x1280
e2e_write_settings
HOME="$work/home" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
e2e_wait_for_window

sleep 2
xdotool mousemove --window "$window" 500 400 click 1
sleep 1
kill -0 "$app_pid" 2>/dev/null || { echo "the app died after a click"; cat "$work/app.log"; exit 1; }

# Waits up to the given tenths of a second (ten seconds unless told) for the window to hold an editor of
# the given height, then locates it.
wait_for_editor_height() {
    editor_height="$1"
    local previous_y="$offset_y"
    for _ in $(seq 1 $(( ${2:-50} ))); do
        e2e_locate_editor
        [ "$offset_y" -eq "$previous_y" ] && return 0
        sleep 0.2
    done
    return 1
}
alive() { kill -0 "$app_pid" 2>/dev/null || { echo "the app died: $1"; cat "$work/app.log"; exit 1; }; }

e2e_locate_editor
echo "editor offset in the window: $offset_x,$offset_y"

# Turn the first macro's knob (676, 6, 75 by 66) by dragging upwards; its knob and its value label
# (676, 72, 75 by 35) must change.
shot before-drag
xdotool mousemove --window "$window" "$(wx 713)" "$(wy 39)" mousedown 1
for step in $(seq 1 12); do
    xdotool mousemove --window "$window" "$(wx 713)" "$(wy $(( 39 - 5 * step )))"
    sleep 0.05
done
xdotool mouseup 1
sleep 0.5
alive "after dragging a knob"
xdotool mousemove --window "$window" "$(wx 300)" "$(wy 300)"
sleep 0.3
shot after-drag
knob_change="$(changed before-drag after-drag 676 6 75 66)"
label_change="$(changed before-drag after-drag 676 72 75 35)"
echo "knob pixels changed: $knob_change, label pixels changed: $label_change"
[ "${knob_change%%[^0-9]*}" -gt 20 ] || { echo "dragging the knob did not turn it"; exit 1; }
[ "${label_change%%[^0-9]*}" -gt 5 ] || { echo "dragging the knob did not change its value"; exit 1; }

# Expand both rows with their section toggles: the LFO row's toggle at y 113, then the transforms'
# toggle, 82 pixels lower once the LFO row is open.
# A click a loaded machine missed is given again after five seconds, as a user would.
open_row() {
    local y="$1" height="$2" before="$editor_height"
    for _ in 1 2 3; do
        xdotool mousemove --window "$window" "$(wx 100)" "$(wy "$y")" click 1
        wait_for_editor_height "$height" 25 && return 0
        editor_height="$before"
        e2e_locate_editor
    done
    return 1
}
open_row 130 739 || { echo "the LFO row did not open"; exit 1; }
open_row 253 920 || { echo "the transform row did not open"; exit 1; }
alive "after expanding the rows"

# Open the first slot's type drop-down (6, 756, 325 by 30) and pick another effect: with the
# seven choices of 41 pixels the menu is clamped to the editor's bottom (y 627).
shot before-type
xdotool mousemove --window "$window" "$(wx 168)" "$(wy 771)" click 1
# A loaded machine may take a while to show the menu: look again for up to ten seconds.
for _ in $(seq 1 20); do
    sleep 0.5
    shot menu-open
    menu_change="$(changed before-type menu-open 68 627 200 293)"
    [ "${menu_change%%[^0-9]*}" -gt 100 ] && break
done
echo "menu pixels: $menu_change"
[ "${menu_change%%[^0-9]*}" -gt 100 ] || { echo "the slot-type drop-down did not open"; exit 1; }
# Choose the fifth entry, Diffuser; the starter sound holds a distortion in the first slot.
xdotool mousemove --window "$window" "$(wx 168)" "$(wy $(( 627 + 6 + 17 + 41 * 4 )))" click 1
sleep 1
alive "after choosing an effect type"
xdotool mousemove --window "$window" "$(wx 500)" "$(wy 300)"
for _ in $(seq 1 20); do
    sleep 0.5
    shot after-type
    slot_change="$(changed before-type after-type 6 792 325 122)"
    [ "${slot_change%%[^0-9]*}" -gt 100 ] && break
done
echo "slot editor pixels changed: $slot_change"
[ "${slot_change%%[^0-9]*}" -gt 100 ] || { echo "choosing another effect did not change the slot"; exit 1; }

# The whole editor with both rows expanded; the screen is tall enough for the 920-pixel editor.
import -window root "$work/screen.png"
[ -n "${CORVANE_E2E_SCREENSHOT:-}" ] && cp "$work/screen.png" "$CORVANE_E2E_SCREENSHOT"
# The editor fills most of the window with a painted surface: the screenshot cannot be one flat colour.
deviation="$(convert "$work/screen.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
echo "screenshot grey-level deviation: $deviation"
awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }' || { echo "the screenshot is blank"; exit 1; }
