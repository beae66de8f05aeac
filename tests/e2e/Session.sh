# What every end-to-end script shares, sourced by each: a private work folder removed on exit, a private
# Xvfb display (and a window manager where a test needs one), the app's settings in a private home, and
# waiting for the app's window. The caller sets `app` and starts the app itself, setting `app_pid`.
# CORVANE_KEEP_E2E names a folder that keeps the screenshots, for looking at a failure.

work="$(mktemp -d)"
display=""
e2e_cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    # The server is waited for: the next session must not find its display half gone.
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    if [ -n "${CORVANE_KEEP_E2E:-}" ]; then
        mkdir -p "$CORVANE_KEEP_E2E"
        cp "$work"/*.png "$CORVANE_KEEP_E2E"/ 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap e2e_cleanup EXIT

# Starts Xvfb with a screen of the given size (e.g. 1280x1024) on the first free display number and
# waits until it answers. Another session may take a number between the look and the start: its lock
# makes this server exit, and the next number is tried.
e2e_start_display() {
    local size="$1" candidate
    for candidate in $(seq 120 240); do
        [ -e "/tmp/.X${candidate}-lock" ] && continue
        Xvfb ":${candidate}" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 1 300); do
            if ! kill -0 "$xvfb_pid" 2>/dev/null; then
                xvfb_pid=""
                break
            fi
            # The answer may come from the other session's server while this one is still exiting.
            if DISPLAY=":${candidate}" xdpyinfo >/dev/null 2>&1 && sleep 0.2 && kill -0 "$xvfb_pid" 2>/dev/null; then
                display=":${candidate}"
                export DISPLAY="$display"
                return 0
            fi
            sleep 0.1
        done
        [ -n "$xvfb_pid" ] && { echo "Xvfb did not answer on :${candidate}"; cat "$work/xvfb.log"; exit 1; }
    done
    echo "no free X display number"
    exit 1
}

# Starts openbox on the display; a test that needs it is skipped where it is not installed.
e2e_start_window_manager() {
    command -v openbox >/dev/null || { echo "openbox is missing (scripts/install-deps installs it)"; exit 77; }
    mkdir -p "$work/home"
    # A window mapped before the manager owns the screen stays unmanaged: no frame, no placement and no
    # focus on click. The manager announces itself on the root window once it is ready. A manager that
    # could not open the display yet is started again.
    local attempt
    for attempt in 1 2 3; do
        HOME="$work/home" openbox >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 1 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$wm_pid" 2>/dev/null || true
        sleep 0.5
    done
    echo "openbox did not start"
    cat "$work/openbox.log"
    exit 1
}

# The app's settings in the private home: the zoom (E2E_SCALE, 1 unless set: editor pixels are window
# pixels) and any further <VALUE .../> lines given.
e2e_write_settings() {
    mkdir -p "$work/home/HalvikAudio"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<PROPERTIES>'
        echo "  <VALUE name=\"Scale\" val=\"${E2E_SCALE:-1}\"/>"
        local line
        for line in "$@"; do echo "  $line"; done
        echo '</PROPERTIES>'
    } >"$work/home/HalvikAudio/corvane.settings"
}

# Waits up to the given seconds (30 unless told) for the app's visible window; sets `window`.
e2e_wait_for_window() {
    local seconds="${1:-30}"
    window=""
    for _ in $(seq 1 $((seconds * 10))); do
        window="$(xdotool search --onlyvisible --name '^Corvane$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || { echo "the app exited early"; cat "$work/app.log"; exit 1; }
        sleep 0.1
    done
    echo "no Corvane window appeared"
    cat "$work/app.log"
    exit 1
}

# The editor (1000 pixels wide, `editor_height` high) sits at the bottom of the window's content,
# centred; whatever the window adds (title bar, notices, border) lies above and around it. Sets the
# offsets that turn editor points into window points from the window's current size.
editor_height=657
offset_x=0
offset_y=0
e2e_locate_editor() {
    local geometry width height
    geometry="$(xdotool getwindowgeometry --shell "$window")"
    width="$(echo "$geometry" | sed -n 's/^WIDTH=//p')"
    height="$(echo "$geometry" | sed -n 's/^HEIGHT=//p')"
    offset_x=$(( (width - 1000) / 2 ))
    offset_y=$(( height - editor_height - offset_x ))
    [ "$offset_y" -ge 0 ] || offset_y=0
}
# Window coordinates of an editor point.
wx() { echo $(( offset_x + $1 )); }
wy() { echo $(( offset_y + $1 )); }
shot() { import -window "$window" "$work/$1.png"; }
# The count of pixels that differ between two shots inside an editor rectangle (x y w h).
changed() {
    local crop="$(( $5 ))x$(( $6 ))+$(wx "$3")+$(wy "$4")" n
    convert "$work/$1.png" -crop "$crop" +repage "$work/a.png"
    convert "$work/$2.png" -crop "$crop" +repage "$work/b.png"
    n="$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)"
    echo "${n%%[^0-9]*}"
}
