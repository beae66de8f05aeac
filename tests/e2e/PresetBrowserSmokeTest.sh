#!/usr/bin/env bash
# Starts the real stand-alone app on a private Xvfb display with the repository's factory presets,
# opens the preset popup with a click on the preset name, selects the first factory preset with the
# arrow keys (down to the first folder, right to open it, right again to its first preset), closes the
# popup and checks that the header's name changed. The factory folder is an
# overlay in a private mount namespace, so nothing is written outside the test's own folder.
# Exits 77 (skipped) where no such namespace can be made. Bounded to about a minute.
set -euo pipefail

app="$1"
presets="$(cd "$(dirname "$0")/../../presets" && pwd)"
factory="/usr/share/vst3/presets/HalvikAudio/Corvane/Presets"
. "$(dirname "$0")/Session.sh"

stage='mount -t tmpfs tmpfs "$1" && mkdir -p "$1/upper" "$1/work" &&
    mount -t overlay overlay -o "lowerdir=/usr/share,upperdir=$1/upper,workdir=$1/work" /usr/share &&
    mkdir -p "$2" && cp -r "$3"/. "$2"/'
mkdir -p "$work/layer"
if ! unshare --mount --propagation private bash -c "$stage" stage "$work/layer" "$factory" "$presets" \
    >"$work/stage.log" 2>&1; then
    echo "no private mount namespace here, skipped: $(cat "$work/stage.log")"
    exit 77
fi

e2e_start_display 1280x1024

HOME="$work/home" unshare --mount --propagation private \
    bash -c "$stage"' && exec "$4"' stage "$work/layer" "$factory" "$presets" "$app" >"$work/app.log" 2>&1 &
app_pid=$!

e2e_wait_for_window

shot() { import -window "$window" "$work/$1.png"; }
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# Painted and settled: two looks, a fifth of a second apart, agree (a loaded machine may take seconds).
sleep 0.5
shot before
for _ in $(seq 1 50); do
    sleep 0.2
    shot settled
    [ "$(differing before settled)" = 0 ] && break
    cp "$work/settled.png" "$work/before.png"
done

# Where the editor sits in the window: below the stand-alone host's title bar and, when it shows, the
# light notice bar about the muted input.
editor_x=1
editor_y=27
notice="$(convert "$work/before.png" -format '%[fx:p{500,40}.r > 0.8 ? 1 : 0]' info:)"
if [ "$notice" = 1 ]; then editor_y=57; fi
name_x=$((editor_x + 220))
name_y=$((editor_y + 89))
header="358x35+$((editor_x + 41))+$((editor_y + 72))"

xdotool mousemove --window "$window" "$name_x" "$name_y" click 1
for _ in $(seq 1 50); do
    sleep 0.2
    shot popup
    changed="$(differing before popup)"
    [ "${changed%%.*}" -gt 100000 ] && break
done
echo "pixels changed by opening the popup: $changed"
[ "${changed%%.*}" -gt 100000 ] || { echo "the preset popup did not open"; exit 1; }

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers Down Right Right
sleep 1
# A click outside the popup closes it and uncovers the header.
xdotool mousemove --window "$window" "$((editor_x + 10))" "$((editor_y + 10))" click 1
convert "$work/before.png" -crop "$header" +repage "$work/name-before.png"
for _ in $(seq 1 50); do
    sleep 0.2
    shot after
    convert "$work/after.png" -crop "$header" +repage "$work/name-after.png"
    renamed="$(differing name-before name-after)"
    [ "${renamed%%.*}" -gt 50 ] && break
done
kill -0 "$app_pid" 2>/dev/null || { echo "the app died"; cat "$work/app.log"; exit 1; }
echo "pixels changed in the preset name: $renamed"
[ "${renamed%%.*}" -gt 50 ] || { echo "the header does not show a new preset name"; exit 1; }
rest="$(differing before after)"
echo "pixels changed in the whole window: $rest"
