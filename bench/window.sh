#!/usr/bin/env bash
# The game's window on a 1366 x 768 virtual display (Xvfb) under a window manager (openbox): frames a
# second and CPU time (percent of one core, main thread and every helper thread) in the main menu and
# the dress-up scene, shown and minimised, with the renderer's vsync and with the frame cap alone
# (SDL_RENDER_VSYNC=0), and with the OpenGL driver that the game passes over when it draws in software.
# The frame rates are read against the game's caps: at most the display's refresh shown (60 on Xvfb,
# which names none), about four a second minimised.
#
# usage: bench/window.sh [VELMORA_BINARY]      (default: build/release/velmora)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$root/build/release/velmora}")
here="$root/tests/window"
out=$(mktemp -d)
label="window bench"
# shellcheck source=tests/window/xsession.sh
source "$here/xsession.sh"

# Mean of the frame rates the game logged in the last `seconds` (it logs one every two seconds).
mean_fps() {
    grep 'frames a second' "$work/game.log" | tail -n "$1" |
        sed 's/.*window: \([0-9.]*\) frames.*/\1/' | awk '{ s += $1 } END { printf "%.1f", s / NR }'
}

measure() {
    local what=$1 scene=$2
    shift 2
    game_env=("$@")
    rm -rf "$work/data"
    start_game --scene "$scene"
    sleep 2
    local cpu fps
    cpu=$(cpu_percent 8)
    fps=$(mean_fps 4)
    xdotool windowminimize --sync "$wid"
    sleep 2
    local cpu_min fps_min
    cpu_min=$(cpu_percent 8)
    fps_min=$(mean_fps 4)
    stop_game
    printf '%-34s %-9s shown %5s fps %4s%% CPU   minimised %4s fps %3s%% CPU\n' \
        "$what" "$scene" "$fps" "$cpu" "$fps_min" "$cpu_min"
}

start_display 1366 768
echo "caps: shown at most 60 fps (the display's refresh), minimised about 4 fps"
for scene in MainMenu MainGame; do
    measure "vsync (the game's default)" "$scene"
    measure "no vsync: the frame cap" "$scene" SDL_RENDER_VSYNC=0
    measure "OpenGL in software (llvmpipe)" "$scene" SDL_RENDER_DRIVER=opengl
done
rm -rf "$out"
