#!/usr/bin/env bash
# The game in a real window, under a window manager (openbox) on virtual displays (Xvfb): where the
# first window goes and how large it is, that the place is given back at the next start, F11 to the
# whole screen and back with the bars in the backdrop colour, Escape as the back button, the game paused
# while minimised, a scene edited under --watch. Screenshots of the screens are left in OUT_DIR. Nothing here depends on how busy the
# machine is: frame rates are only noted in the log; bench/window.sh measures them, and CPU time.
#
# usage: tests/window/window_test.sh VELMORA_BINARY OUT_DIR
set -euo pipefail
bin=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
# shellcheck source=tests/window/xsession.sh
source "$here/xsession.sh"

# The first window: 9:16, its frame on the screen and centred, and no room for the next size up.
check_first_place() {
    geometry
    note "window ${gw}x${gh} at ${gx},${gy}, frame ${fl} ${fr} ${ft} ${fb}, screen ${screen_w}x${screen_h}"
    [ $((gw * 16)) -eq $((gh * 9)) ] || fail "not 9:16: ${gw}x${gh}"
    local left=$((gx - fl)) top=$((gy - ft)) outer_w=$((gw + fl + fr)) outer_h=$((gh + ft + fb))
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + outer_w)) -le "$screen_w" ] &&
        [ $((top + outer_h)) -le "$screen_h" ] || fail "the frame is not wholly on the screen"
    [ $((outer_h + 16)) -gt "$screen_h" ] || [ $((outer_w + 9)) -gt "$screen_w" ] || fail "not the largest size"
    local dx=$((2 * left + outer_w - screen_w)) dy=$((2 * top + outer_h - screen_h))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "not centred (off by $dx/2, $dy/2)"
}

# ---- 1366 x 768
start_display 1366 768
rm -rf "$work/data"
start_game
check_first_place
first="$gx $gy $gw $gh"
screenshot window-1366x768.png

# Idle and minimised frame rates are noted for the log (bench/window.sh measures them against the frame
# cap); what is checked is that minimising pauses the game and showing it again resumes it.
sleep 3
note "idle: $(last_fps) frames a second"
xdotool windowminimize --sync "$wid"
sleep 4.5
note "minimised: $(last_fps) frames a second"
grep -q 'out of sight; the game pauses' "$work/game.log" || fail "the game did not pause when minimised"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowmap --sync "$wid"
sleep 4.5
grep -q 'shown again; the game resumes' "$work/game.log" || fail "the game did not resume when shown"
note "shown again: $(last_fps) frames a second"

# F11: the whole screen, letterboxed in the backdrop colour; F11 again: the window as it was.
key F11
geometry
[ "$gw" -eq "$screen_w" ] && [ "$gh" -eq "$screen_h" ] || fail "F11 did not fill the screen (${gw}x${gh})"
bar=$(screenshot fullscreen-1366x768.png --pixel 20,384)
[ "$bar" = FBE3EE ] || fail "the bars are $bar, not the backdrop colour FBE3EE"
key F11
geometry
[ "$gx $gy $gw $gh" = "$first" ] || fail "F11 again did not give the window back ($gx $gy $gw $gh, was $first)"
key alt+Return
geometry
[ "$gw" -eq "$screen_w" ] || fail "Alt+Enter did not fill the screen"
key alt+Return

# Text stays readable: the window cannot be made smaller than a third of the 1080 x 1920 screen.
xdotool windowsize "$wid" 200 300
sleep 0.8
geometry
note "asked for 200x300, got ${gw}x${gh}"
[ "$gw" -ge 360 ] && [ "$gh" -ge 640 ] || fail "resized to ${gw}x${gh}, below the readable minimum"
read -r _ _ first_w first_h <<<"$first"
xdotool windowsize "$wid" "$first_w" "$first_h"
sleep 0.8

# The place is remembered: moved, closed, started again.
xdotool windowmove --sync "$wid" 60 2 || true
sleep 1.2
geometry
moved="$gx $gy $gw $gh"
stop_game
[ -f "$work/data/window.json" ] || fail "no window settings saved"
start_game
geometry
[ "$gx $gy $gw $gh" = "$moved" ] || fail "the window came back at $gx $gy $gw $gh, not $moved"
# Left in fullscreen, it starts in fullscreen, and F11 then gives the remembered window back.
key F11
stop_game
start_game
geometry
[ "$gw" -eq "$screen_w" ] && [ "$gh" -eq "$screen_h" ] || fail "did not start in fullscreen (${gw}x${gh})"
key F11
geometry
[ "$gx $gy $gw $gh" = "$moved" ] || fail "leaving fullscreen gave $gx $gy $gw $gh, not $moved"
stop_game
note "1366x768: placed, paused minimised, fullscreen and remembered"

# ---- 1920 x 1080, in the dress-up scene
start_display 1920 1080
rm -rf "$work/data"
start_game --scene MainGame
check_first_place
screenshot window-1920x1080.png
# Escape is the back button: the scene walks back to the make-up categories, then asks before
# leaving; the next Escape closes the question again.
key Escape
key Escape
screenshot exit-prompt-1920x1080.png
key Escape
backs=$(grep -o 'back: .*' "$work/game.log" | tr '\n' ' ')
[ "$backs" = "back: Canvas/BackButton back: Canvas/BackButton back: Canvas/ExitPanel/Card/StayButton " ] ||
    fail "Escape pressed: $backs"
stop_game

# --watch: a scene's file edited while the game plays is on screen at once (within a second on an idle
# machine; the test waits up to 20 s for a busy one); a broken edit keeps the scene and shows where the
# problem is; mending it loads again. The game plays a copy of the content; the menu's canvas is one of
# the parts its scene file places.
cp -r "$here/../../content" "$work/content"
menu="$work/content/templates/menu/Canvas.json"
rm -rf "$work/data"
# Waits until the game's log has COUNT lines matching PATTERN (a grep -E pattern).
wait_log() {
    local pattern=$1 count=${2:-1}
    for _ in $(seq 200); do
        [ "$(grep -cE "$pattern" "$work/game.log")" -ge "$count" ] && return 0
        sleep 0.1
    done
    return 1
}
start_game --watch --content "$work/content" --scene MainMenu
sed -i 's/"Your name"/"Your own name"/' "$menu"
wait_log 'watch: MainMenu built again \(templates/menu/Canvas.json changed; ' || fail "the edited scene did not load"
screenshot watch-edited.png
sed -i 's/"Your own name",/"Your own name"/' "$menu"
wait_log 'templates/menu/Canvas.json:[0-9]+:[0-9]+: ' || fail "the broken scene was not reported"
screenshot watch-broken.png
sed -i 's/"Your own name"$/"Your own name",/' "$menu"
wait_log 'watch: MainMenu built again' 2 || fail "the mended scene did not load"
kill -0 "$game" || fail "the game ended while its content was edited"
stop_game
note "passed; screenshots in $out"
