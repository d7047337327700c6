#!/usr/bin/env bash
# Under a real window manager (openbox) on a private 1366 x 768 screen: the title, the menu and each
# demonstration open centred, with their frame and client area on the screen, and their "Exit" or
# "Return" button is visible. Skips (77) when openbox, xdotool, the X utilities or ImageMagick are missing.
#   window_manager_fit.sh PROGRAM ASSETS_DIR
set -uo pipefail
program=$1
assets=$2
for tool in openbox Xvfb xdotool xprop xwininfo import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
screenW=1366
screenH=768
work=$(mktemp -d)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 ${screenW}x${screenH}x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
read -r -t 20 display <"$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
(cd "$assets" && exec "$program") &
pids+=($!)

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The shown window with this title; waits up to 10 s.
windowOf() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
}

# Sets X Y W H: the client area on the screen; L R T B: the frame's extents.
geometryOf() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    W=$(sed -n 's/.*Width: *//p' <<<"$info")
    H=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r L R T B < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
}

# A point of the 1024 x 768 layout on the screen, through the window's scale and centring.
toScreen() {
    awk -v x="$X" -v y="$Y" -v w="$W" -v h="$H" -v dx="$1" -v dy="$2" 'BEGIN {
        s = w / 1024; if (h / 768 < s) s = h / 768
        ox = int((w - int(1024 * s + 0.5)) / 2); oy = int((h - int(768 * s + 0.5)) / 2)
        printf "%d %d\n", x + ox + int(dx * s + 0.5), y + oy + int(dy * s + 0.5) }'
}

click() {
    read -r sx sy < <(toScreen "$2" "$3")
    xdotool mousemove "$sx" "$sy" click 1
    sleep 0.5
}

# Checks one window; $2 names its button, at layout rectangle $3..$6, with colour test $7 (red|yellow).
checkWindow() {
    local title=$1 button=$2 bx=$3 by=$4 bw=$5 bh=$6 colour=$7 id
    id=$(windowOf "$title")
    [ -z "$id" ] && { fail "\"$title\" did not open"; return; }
    sleep 1.5
    geometryOf "$id"
    [ -z "${B:-}" ] && { fail "\"$title\": no frame extents from the window manager"; return; }
    echo "\"$title\": client ${W}x${H} at $X,$Y, frame $L,$R,$T,$B"
    if [ $((X - L)) -lt 0 ] || [ $((Y - T)) -lt 0 ] || [ $((X + W + R)) -gt $screenW ] ||
        [ $((Y + H + B)) -gt $screenH ]; then
        fail "\"$title\": frame and client area leave the ${screenW}x${screenH} screen"
    fi
    # Every screen opens centred, wherever the window manager would place a new window.
    local left=$((X - L)) right=$((screenW - X - W - R))
    if [ $((left - right)) -gt 2 ] || [ $((right - left)) -gt 2 ]; then
        fail "\"$title\": not centred: $left pixels left of its frame, $right right of it"
    fi
    xdotool mousemove 0 0
    sleep 0.5
    import -window root "$work/screen.png"
    read -r cx cy < <(toScreen $((bx + 6)) $((by + bh / 2)))
    read -r fx fy < <(toScreen $((bx + bw - 6)) $((by + bh / 2)))
    for point in "$cx $cy" "$fx $fy"; do
        read -r px py <<<"$point"
        local rgb
        rgb=$(convert "$work/screen.png" -format "%[fx:int(255*p{$px,$py}.r)] %[fx:int(255*p{$px,$py}.g)] %[fx:int(255*p{$px,$py}.b)]" info:)
        read -r r g b <<<"$rgb"
        if [ "$colour" = red ]; then
            [ "$r" -gt 200 ] && [ "$g" -lt 80 ] && [ "$b" -lt 80 ] || fail "\"$title\": \"$button\" not seen at $px,$py ($rgb)"
        else
            [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -lt 80 ] || fail "\"$title\": \"$button\" not seen at $px,$py ($rgb)"
        fi
    done
}

checkWindow "Demonstrations" Exit 13 693 120 40 yellow
click "$(windowOf Demonstrations)" 344 373
checkWindow "Main menu" Exit 799 596 120 40 red
menu=$(windowOf "Main menu")
# Each demonstration from the frame of its menu button; back with "Return".
while IFS='|' read -r title fx fy rx ry rw rh; do
    geometryOf "$menu"
    click "$menu" "$fx" "$fy"
    checkWindow "$title" Return "$rx" "$ry" "$rw" "$rh" red
    id=$(windowOf "$title")
    [ -n "$id" ] && { geometryOf "$id"; click "$id" $((rx + rw / 2)) $((ry + rh / 2)); }
done <<'DEMOS'
Bell-inequality|121|160|898|282|110|42
Quantum-teleportation|592|160|898|697|110|40
The BB84 Protocol|121|460|901|692|100|40
DEMOS
[ "$failures" -eq 0 ] && echo "PASS" || exit 1
