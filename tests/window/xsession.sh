# Shared by the window test and the window benchmark: virtual displays (Xvfb) with a window manager
# (openbox), the game started in them with --verbose, and what can be read back from outside: its
# window's place, its frame rate (from its log), its CPU time, screenshots. Expects `bin`, `out` and
# `here` to be set; sets `work`, `game`, `wid`, `screen_w`, `screen_h`.

work=$(mktemp -d)
pids=()
game_env=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "${label:-window test}: FAILED: $*" >&2
    [ -f "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
    exit 1
}
note() { echo "${label:-window test}: $*"; }

# A virtual display of the given size with openbox on it (the last one stopped first); sets DISPLAY.
start_display() {
    local w=$1 h=$2
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
    # A display number of our own, well above those xvfb-run and desktops take.
    local n found=""
    for n in $(seq 140 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${w}x${h}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        local xvfb=$!
        for _ in $(seq 200); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
        if kill -0 "$xvfb" 2>/dev/null && DISPLAY=":$n" xprop -root >/dev/null 2>&1; then
            pids+=($xvfb)
            found=$n
            break
        fi
        kill "$xvfb" 2>/dev/null || true
    done
    n=$found
    [ -n "$n" ] || fail "no virtual display could be started: $(cat "$work/xvfb.log")"
    export DISPLAY=":$n"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wm_up() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id #"* ]]; }
    for _ in $(seq 400); do wm_up && break; sleep 0.05; done
    wm_up || fail "openbox did not start on $DISPLAY: $(cat "$work/openbox.log")"
    screen_w=$w
    screen_h=$h
}

# Starts the game (extra arguments passed on, `game_env` set in its environment); sets game and wid
# once its window is shown.
start_game() {
    env "${game_env[@]}" "$bin" --verbose --data-dir "$work/data" "$@" >"$work/game.log" 2>&1 &
    game=$!
    pids+=($game)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1) || fail "no window"
    # The first placement is put right once the window manager's frame is known.
    sleep 1.5
}

stop_game() {
    kill -TERM "$game"
    local code=0
    wait "$game" || code=$?
    [ "$code" -eq 0 ] || fail "the game exited with $code"
}

# x y w h of the drawing area and the frame's left right top bottom.
geometry() {
    local info
    info=$(xwininfo -id "$wid")
    gx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    gy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    gw=$(awk '/Width:/ {print $2}' <<<"$info")
    gh=$(awk '/Height:/ {print $2}' <<<"$info")
    read -r fl fr ft fb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
}

screenshot() {
    xwd -root -silent >"$work/shot.xwd"
    python3 "$here/xwd2png.py" "$work/shot.xwd" "$out/$1" "${@:2}"
}

# The frame rate the game last logged (it logs one every two seconds with --verbose).
last_fps() {
    grep 'frames a second' "$work/game.log" | tail -n 1 | sed 's/.*window: \([0-9.]*\) frames.*/\1/'
}

cpu_percent() {
    local tck a b
    tck=$(getconf CLK_TCK)
    a=$(awk '{print $14 + $15}' "/proc/$game/stat")
    sleep "$1"
    b=$(awk '{print $14 + $15}' "/proc/$game/stat")
    echo $(((b - a) * 100 / (tck * $1)))
}

key() {
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$1"
    sleep 0.8
}

