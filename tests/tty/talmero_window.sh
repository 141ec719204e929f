#!/usr/bin/env bash
# TALMERO with a display (Xvfb): the graphics screen opens as a window, and
# while the program waits at the pause the window shows the plot, 3x, in light
# green, with the menu text in yellow above it. Xvfb keeps its screen in a file
# (-fbdir, XWD format), which is read back here.
set -u
program=$1/talmero
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (Debian xvfb): skipped"; exit 77; }
command -v xauth >/dev/null || { echo "xauth is not installed (Debian xauth): skipped"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }
if ! grep -q SDL_CreateWindow "$program" && ! ldd "$program" 2>/dev/null | grep -q libSDL2; then
  echo "talmero was built without SDL2 (Debian libsdl2-dev): no window to test, skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fb"

cat >"$work/inner.sh" <<'EOS'
set -u
cd "$WORK"
mkfifo typed
"$PROGRAM" <typed >out 2>err &
pid=$!
exec 3>typed
printf '006\n004\np\n' >&3
# Until the window shows the plot, 10 s at most.
shown=1
for _ in $(seq 100); do
  if python3 "$WORK/look.py" "$WORK/fb/Xvfb_screen0" >look 2>&1; then shown=0; break; fi
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
printf 'ok\ne\n' >&3
exec 3>&-
wait $pid
echo "status=$?" >status
exit $shown
EOS

cat >"$work/look.py" <<'EOF'
# Finds the window in the XWD screen by its plot: the period-4 rows
# 150 189 173 148 164 175 at columns 0 to 5, each pixel a 3x3 block.
import struct, sys
d = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", d[:100])
header, width, height, bpp, line, ncolors = h[0], h[4], h[5], h[11], h[12], h[19]
assert bpp == 32, "screen depth"
start = header + 12 * ncolors
def rgb(x, y):
    o = start + y * line + x * 4
    b, g, r = d[o], d[o + 1], d[o + 2]
    return (r, g, b)
GREEN, YELLOW, BLACK = (0x55, 0xFF, 0x55), (0xFF, 0xFF, 0x55), (0, 0, 0)
green = [(x, y) for y in range(height) for x in range(width) if rgb(x, y) == GREEN]
if not green:
    sys.exit("no plot yet")
rows = [150, 189, 173, 148, 164, 175]
ox = min(x for x, y in green)
oy = min(y for x, y in green if x < ox + 3) - 3 * rows[0]
want = {(ox + 3 * k + i, oy + 3 * r + j) for k, r in enumerate(rows) for i in range(3) for j in range(3)}
if set(green) != want:
    sys.exit("the green pixels are not the plot: %d of them, %d expected" % (len(green), len(want)))
# The menu text in yellow in the window's top rows, black around the plot.
yellow = sum(rgb(x, y) == YELLOW for y in range(oy, oy + 7 * 24) for x in range(ox, ox + 3 * 8 * 16))
if yellow < 200:
    sys.exit("no text in the window's top rows")
for x, y in [(ox + 3 * 100, oy + 3 * 150), (ox + 959, oy + 599), (ox + 3 * 6, oy + 3 * 150)]:
    if rgb(x, y) != BLACK:
        sys.exit("the window is not black at %d,%d" % (x, y))
print("window at", ox, oy)
EOF

WORK=$work PROGRAM=$program timeout 60 \
  xvfb-run -a -s "-screen 0 1024x768x24 -fbdir $work/fb" bash "$work/inner.sh"
shown=$?
fail=0
if [ $shown != 0 ]; then
  echo "the window never showed the plot:"; cat "$work/look" 2>/dev/null; fail=1
fi
[ "$(cat "$work/status" 2>/dev/null)" = "status=0" ] || { echo "talmero: $(cat "$work/status" 2>/dev/null)"; cat "$work/err"; fail=1; }
want_out='NUMERO GENERAZIONI[001-999]:PERIODO[001-999]:(p)=PERIODICA
(a)=APERIODICA
(1)=COMPONENTE 1
(2)=COMPONENTE 2
(e)=EXIT
SCELTA:press any character and return
(p)=PERIODICA
(a)=APERIODICA
(1)=COMPONENTE 1
(2)=COMPONENTE 2
(e)=EXIT
SCELTA:'
[ "$(cat "$work/out")" = "$want_out" ] || { echo "the dialogue in the terminal differs:"; cat "$work/out"; fail=1; }
[ "$(wc -l <"$work/period.lrn")" = 6 ] || { echo "period.lrn is not 6 lines"; fail=1; }
exit $fail
