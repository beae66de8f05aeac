#!/usr/bin/env bash
# Starts the real stand-alone app under a window manager on a private Xvfb display, with the repository's
# factory presets found through XDG_DATA_DIRS and a private home for the user presets. It walks the
# factory presets with the next arrow, saves two neighbours as user presets through the save dialog (one
# name taken, so the dialog asks first), renders both with corvane-render and checks that they sound
# different and that the first sounds exactly as its factory file; then renames and deletes a user preset
# from the browser's row menu. Every wait polls for its condition with a time limit. Exits 77 (skipped)
# without openbox, which the dialogs need for their keyboard focus.
set -euo pipefail

app="$1"
render="$2"
presets="$(cd "$(dirname "$0")/../../presets" && pwd)"
. "$(dirname "$0")/Session.sh"
fail() { echo "FAILED: $1"; import -window root "$work/failure.png" 2>/dev/null || true; tail -20 "$work/app.log"; exit 1; }

factory="$work/share/vst3/presets/HalvikAudio/Corvane/Presets"
user="$work/home/.config/vst3/presets/HalvikAudio/Corvane/User Presets"
mkdir -p "$factory"
cp -r "$presets"/. "$factory"/
e2e_write_settings
e2e_start_display 1280x1024
e2e_start_window_manager

HOME="$work/home" XDG_DATA_DIRS="$work/share" "$app" >"$work/app.log" 2>&1 &
app_pid=$!

alive() { kill -0 "$app_pid" 2>/dev/null || fail "the app died: $1"; }
# Polls a command every 0.2 s for up to the given seconds.
within() {
    local seconds="$1"
    shift
    for _ in $(seq 1 $((seconds * 5))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(find_window "$1")" ]; }

within 60 has_window '^Corvane$' || fail "no Corvane window appeared"
window="$(find_window '^Corvane$')"

# The editor (1000 pixels wide, 657 high with its rows closed) sits at the bottom of the window's content,
# centred; the host's title bar and notice lie above it.
offset_x=0
offset_y=0
locate_editor() {
    local geometry width height
    window="$(find_window '^Corvane$')"
    [ -n "$window" ] || return 1
    geometry="$(xdotool getwindowgeometry --shell "$window")"
    width="$(echo "$geometry" | sed -n 's/^WIDTH=//p')"
    height="$(echo "$geometry" | sed -n 's/^HEIGHT=//p')"
    offset_x=$(((width - 1000) / 2))
    offset_y=$((height - 657 - offset_x))
    [ "$width" -ge 1000 ] && [ "$offset_y" -ge 0 ]
}
within 30 locate_editor || fail "the window never held the editor: $(xdotool getwindowgeometry "$window")"
wx() { echo $((offset_x + $1)); }
wy() { echo $((offset_y + $1)); }
click() { xdotool mousemove --window "$window" "$(wx "$1")" "$(wy "$2")" click "${3:-1}"; }
shot() { import -window "$window" "$work/$1.png"; }
# Clicks an editor point until the condition holds: on a loaded machine a click now and then goes
# missing, as it can for a user, who clicks again.
click_until() {
    local x="$1" y="$2"
    shift 2
    for _ in 1 2 3; do
        click "$x" "$y"
        within 5 "$@" && return 0
    done
    return 1
}

# The header's name (editor rectangle 41, 72, 358 by 35) differs from that of an earlier shot.
name_shot=0
name_changed_since() {
    name_shot=$((name_shot + 1))
    shot "name-$name_shot"
    local crop="358x35+$(wx 41)+$(wy 72)"
    local pixels
    convert "$work/$1.png" -crop "$crop" +repage "$work/name-a.png"
    convert "$work/name-$name_shot.png" -crop "$crop" +repage "$work/name-b.png"
    pixels="$(compare -metric AE "$work/name-a.png" "$work/name-b.png" null: 2>&1 || true)"
    [ "${pixels%%[^0-9]*}" -gt 50 ]
}
# Clicks next and waits for another name in the header.
next_preset() {
    shot "$1"
    # Two clicks closer than the double-click time would make one double click.
    sleep 0.5
    click_until 416 89 name_changed_since "$1" || fail "next did not change the preset name ($1)"
    alive "after next"
}
# Saves through the header's save button under a name; answers a question about replacing with Return.
save_as() {
    click_until 470 89 has_window '^Save Preset$' || fail "the save dialog did not open"
    local dialog
    dialog="$(find_window '^Save Preset$')"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    # The file name box runs along the dialog's bottom, above its buttons.
    xdotool mousemove --window "$dialog" $((WIDTH / 2)) $((HEIGHT - 64)) click 1
    xdotool type --delay 20 "$1"
    xdotool key Return
}
exists() { [ -f "$1" ]; }
gone() { [ ! -e "$1" ]; }

# Walk: the first factory preset, saved; next wraps from the only user preset to the first factory preset
# again, and its neighbour is saved too.
next_preset walk-0
save_as "e2e first"
within 10 exists "$user/e2e first.corvane" || fail "the first preset was not saved"
next_preset walk-1
next_preset walk-2
save_as "e2e first"
within 10 has_window '^Replace preset\?$' || fail "saving under a taken name did not ask first"
import -window root "$work/replace-question.png"
xdotool key Escape
within 10 eval '! has_window "^Replace preset\?$"' || fail "the question did not close"
save_as "e2e second"
within 10 exists "$user/e2e second.corvane" || fail "the second preset was not saved"

# The neighbours sound different, and the first sounds exactly as the first factory file.
first_folder="$(find "$factory" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort -f | head -n 1)"
first_factory="$(find "$factory/$first_folder" -maxdepth 1 -name '*.corvane' -printf '%f\n' | LC_ALL=C sort -f | head -n 1)"
python3 - "$work/input.wav" <<'PYTHON'
import math, random, struct, sys, wave
rate, seconds = 48000, 3
random.seed(7)
frames = bytearray()
for n in range(rate * seconds):
    t = n / rate
    chord = sum(math.sin(2 * math.pi * f * t) for f in (220.0, 277.18, 329.63)) / 6
    burst = random.uniform(-0.4, 0.4) if (n // 12000) % 2 == 0 and n % 12000 < 2400 else 0.0
    value = int(max(-1.0, min(1.0, chord + burst)) * 16000)
    frames += struct.pack('<hh', value, value)
with wave.open(sys.argv[1], 'wb') as out:
    out.setnchannels(2)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(bytes(frames))
PYTHON
# Each LFO starts at a random phase; with the LFOs off the renders of one state agree sample for sample.
still=()
for lfo in 1 2 3 4 5 6; do still+=(--set "Enable_Lfo$lfo=0"); done
"$render" --quiet --preset "$user/e2e first.corvane" "${still[@]}" "$work/input.wav" "$work/first.wav"
"$render" --quiet --preset "$user/e2e second.corvane" "${still[@]}" "$work/input.wav" "$work/second.wav"
"$render" --quiet --preset "$factory/$first_folder/$first_factory" "${still[@]}" "$work/input.wav" "$work/factory.wav"
python3 - "$work/first.wav" "$work/second.wav" "$work/factory.wav" <<'PYTHON' || fail "the rendered presets do not differ as expected"
import math, struct, sys

def samples(path):
    data = open(path, 'rb').read()
    position, found = 12, None
    while position + 8 <= len(data):
        tag, size = data[position:position + 4], struct.unpack('<I', data[position + 4:position + 8])[0]
        if tag == b'data':
            found = data[position + 8:position + 8 + size]
            break
        position += 8 + size + (size & 1)
    return struct.unpack('<%df' % (len(found) // 4), found)

def level(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) + 1e-20

first, second, factory = (samples(path) for path in sys.argv[1:])
neighbours = 20 * math.log10(level([a - b for a, b in zip(first, second)]) / level(first))
same = 20 * math.log10(level([a - b for a, b in zip(first, factory)]) / level(first))
print('neighbours differ by %.1f dB, the first from its factory file by %.1f dB' % (neighbours, same))
sys.exit(0 if neighbours > -20 and same < -100 else 1)
PYTHON

# Rename and delete the second user preset from the browser's row menu. The popup opens on the current
# preset, highlighted: the row is found by its light fill in the list's column at editor x 800.
highlighted_row=""
find_highlighted_row() {
    xdotool mousemove --window "$window" "$(wx 990)" "$(wy 400)"
    shot popup
    highlighted_row="$(convert "$work/popup.png" -crop "1x500+$(wx 800)+$(wy 56)" -depth 8 txt:- |
        awk -F'[,: ()]+' 'NR > 1 && $4 > 100 && $5 > 100 { sum += $2; n++ } END { if (n > 10) print int(sum / n) }')"
    [ -n "$highlighted_row" ]
}
# Right-clicks the highlighted row and chooses an item (1 rename, 3 delete: quarters of the menu's
# height) until the item's question shows; the menu ignores clicks for a moment after it opens.
row_menu() {
    within 10 find_highlighted_row || fail "the popup shows no highlighted preset"

    # A right click a loaded machine missed is given again, as a user would.
    local opened=0
    for _ in 1 2 3; do
        xdotool mousemove --window "$window" "$(wx 500)" "$(wy $((56 + highlighted_row)))" click 3
        within 5 has_window '^menu$' && { opened=1; break; }
    done
    [ "$opened" = 1 ] || fail "the row menu did not open"
    local menu
    for _ in $(seq 1 20); do
        menu="$(find_window '^menu$')"
        [ -n "$menu" ] || break
        eval "$(xdotool getwindowgeometry --shell "$menu")"
        xdotool mousemove --window "$menu" $((WIDTH / 2)) $((HEIGHT * $1 / 4)) click 1
        within 1 has_window "$2" && return 0
    done
    fail "the row menu did not lead to \"$2\""
}
click_until 220 89 find_highlighted_row || fail "the popup did not open on the current preset"
row_menu 1 '^Rename preset$'
rename="$(find_window '^Rename preset$')"
eval "$(xdotool getwindowgeometry --shell "$rename")"
xdotool mousemove --window "$rename" $((WIDTH / 2)) 70 click 1
xdotool key ctrl+a
xdotool type --delay 20 "e2e renamed"
import -window root "$work/rename-question.png"
xdotool key Return
within 10 exists "$user/e2e renamed.corvane" || fail "the preset was not renamed"
within 10 gone "$user/e2e second.corvane" || fail "the old name is still there"
alive "after renaming"

row_menu 3 '^Delete preset\?$'
import -window root "$work/delete-question.png"
xdotool key Return
within 10 gone "$user/e2e renamed.corvane" || fail "the preset was not deleted"
exists "$user/e2e first.corvane" || fail "another preset went too"
alive "after deleting"

# A click outside closes the popup; the walk goes on through the factory presets.
click 10 10
for step in 3 4 5 6; do next_preset "walk-$step"; done
echo "walked, saved, renamed and deleted presets through the browser"
