#!/usr/bin/env bash
# Starts the real stand-alone app on a private 1920 x 1080 Xvfb display once per zoom step, with both
# rows of the editor open (its tallest layout). Every step whose window fits the screen must open at that
# step, whole on the screen, and paint; every larger step must fall back to the largest that fits. The
# screenshots go to $CORVANE_E2E_SCREENSHOT_DIR when it is set. A window manager (openbox) is used when
# installed, as on a desktop. Each step is bounded to about half a minute.
set -euo pipefail

app="$1"
. "$(dirname "$0")/Session.sh"
app_pid=""
e2e_start_display 1920x1080
if command -v openbox >/dev/null; then
    e2e_start_window_manager
fi

settings="$work/home/HalvikAudio/corvane.settings"
write_settings() {
    E2E_SCALE="$1" e2e_write_settings '<VALUE name="LfoEditorExpanded" val="1"/>' \
        '<VALUE name="TransformEditorExpanded" val="1"/>'
}

# Prints the window's width and height once they have stayed the same for three looks in a row.
settled_size() {
    local last="" same=0 size
    for _ in $(seq 1 100); do
        size="$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')"
        if [ -n "$size" ] && [ "$size" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 3 ] && { echo "$size"; return 0; }
        else
            same=0
        fi
        last="$size"
        sleep 0.2
    done
    return 1
}

run_step() {
    local zoom="$1" expected="$2"
    write_settings "$zoom"
    HOME="$work/home" "$app" >"$work/app.log" 2>&1 &
    app_pid=$!
    local window=""
    for _ in $(seq 1 300); do
        window="$(xdotool search --onlyvisible --name '^Corvane$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        kill -0 "$app_pid" 2>/dev/null || { echo "the app exited early"; cat "$work/app.log"; exit 1; }
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no Corvane window at zoom $zoom"; exit 1; }

    # The zoom the editor settled on is written back to the settings file.
    local stored=""
    for _ in $(seq 1 100); do
        stored="$(sed -n 's/.*name="Scale" val="\([^"]*\)".*/\1/p' "$settings")"
        awk -v s="$stored" -v e="$expected" 'BEGIN { exit !(s + 0 == e + 0) }' && break
        sleep 0.1
    done
    echo "zoom $zoom: the editor settled on $stored"
    awk -v s="$stored" -v e="$expected" 'BEGIN { exit !(s + 0 == e + 0) }' ||
        { echo "zoom $zoom should give $expected"; exit 1; }

    local size width height
    size="$(settled_size "$window")" || { echo "the window did not settle"; exit 1; }
    width="${size%% *}"
    height="$(echo "$size" | cut -d' ' -f2)"
    local x y
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
    x="$X"
    y="$Y"
    echo "window at $x,$y, $width x $height"
    local editor_width editor_height
    editor_width="$(awk -v z="$expected" 'BEGIN { printf "%d", 1000 * z }')"
    editor_height="$(awk -v z="$expected" 'BEGIN { printf "%d", 920 * z }')"
    [ "$width" -ge "$editor_width" ] && [ "$height" -ge "$editor_height" ] ||
        { echo "the window is smaller than the editor at $expected"; exit 1; }
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1920 ] && [ $((y + height)) -le 1080 ] ||
        { echo "the window is not whole on the screen"; exit 1; }

    # Wait until two shots a moment apart agree: the editor has painted and stays.
    local shot="$work/zoom-$zoom.png"
    for _ in $(seq 1 50); do
        import -window "$window" "$work/a.png"
        sleep 0.2
        import -window "$window" "$shot"
        [ "$(compare -metric AE "$work/a.png" "$shot" null: 2>&1 || true)" = "0" ] && break
    done
    deviation="$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
    echo "screenshot grey-level deviation: $deviation"
    awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }' || { echo "the screenshot is blank"; exit 1; }
    [ -n "${CORVANE_E2E_SCREENSHOT_DIR:-}" ] && cp "$shot" "$CORVANE_E2E_SCREENSHOT_DIR/"

    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# 920 pixels fit 1080 up to 100 %; 125 % and above fall back to 100 %.
for zoom in 0.5 0.75 1; do
    run_step "$zoom" "$zoom"
done
for zoom in 1.25 2; do
    run_step "$zoom" 1
done
