#!/usr/bin/env bash
# TALMERO on a real terminal without a display (tmux, 80x25): the graphics
# screen becomes a picture in the alternate screen, the menu as text in the top
# rows and the plot as braille dots; E brings the terminal back as it was.
set -u
program=$1/talmero
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }
. "$(dirname "$0")/tmux_session.bash"

screen() { t capture-pane -p -N -t "$session"; }
wait_for() {  # wait_for PATTERN [absent]: until the screen shows it (or no longer does), 10 s at most
  for _ in $(seq 100); do
    out=$(screen 2>&1) || { echo "the terminal session ended early"; exit 1; }
    if grep -qF -- "$1" <<<"$out"; then [ $# -eq 1 ] && return 0; else [ $# -eq 2 ] && return 0; fi
    sleep 0.1
  done
  echo "the screen never ${2:-showed}: $1"
  screen
  exit 1
}
fail=0
check() {  # check WHAT GOT WANT
  if [ "$2" != "$3" ]; then echo "$1: got '$2', expected '$3'"; fail=1; fi
}

cat >"$work/session.sh" <<EOS
cd "$work"
env -u DISPLAY -u WAYLAND_DISPLAY "$program"
echo "EXIT=\$?"
sleep 30
EOS
start_session "bash $work/session.sh"

wait_for "NUMERO GENERAZIONI[001-999]:"
t send-keys -t "$session" 006 Enter
wait_for "PERIODO[001-999]:"
t send-keys -t "$session" 004 Enter
wait_for "(e)=EXIT"
check "alternate screen in the menu" "$(t display -p -t "$session" '#{alternate_on}')" 1
check "cursor after SCELTA:" "$(t display -p -t "$session" '#{cursor_x},#{cursor_y}')" "7,5"

t send-keys -t "$session" p Enter
wait_for "press any character and return"
screen >"$work/plot"
t capture-pane -p -e -t "$session" >"$work/plot_escapes"

# The picture: the text layer in its cells, and the dots of the period-4 rows
# 150 189 173 148 164 175 at columns 0 to 5: one dot per 2x2 pixels, 2x4 dots
# per cell, braille bits 1-2-3 down the left, 4-5-6 down the right, 7-8 below.
python3 - "$work/plot" "$work/plot_escapes" <<'EOF' || fail=1
import sys
rows = [line.rstrip("\n") for line in open(sys.argv[1], encoding="utf-8")]
rows = [r.ljust(80) for r in (rows + [""] * 25)[:25]]
text = ["(p)=PERIODICA", "(a)=APERIODICA", "(1)=COMPONENTE 1", "(2)=COMPONENTE 2", "(e)=EXIT",
        "SCELTA:p", "press any character and return"]
bad = 0
for r, want in enumerate(text):
    if rows[r].rstrip() != want:
        print("row %d: %r, expected %r" % (r, rows[r].rstrip(), want)); bad = 1
BIT = [[0x01, 0x08], [0x02, 0x10], [0x04, 0x20], [0x40, 0x80]]
cells = {}
for k, y in enumerate([150, 189, 173, 148, 164, 175]):
    dx, dy = k // 2, y // 2
    key = (dy // 4, dx // 2)
    cells[key] = cells.get(key, 0) | BIT[dy % 4][dx % 2]
for r in range(7, 25):
    for c in range(80):
        want = chr(0x2800 + cells[(r, c)]) if (r, c) in cells else " "
        if rows[r][c] != want:
            print("cell %d,%d: %r, expected %r" % (r, c, rows[r][c], want)); bad = 1
escapes = open(sys.argv[2], encoding="utf-8").read()
if "\x1b[92m" + chr(0x2800 + cells[(18, 0)]) not in escapes:
    print("the dots are not drawn in light green"); bad = 1
sys.exit(bad)
EOF

t send-keys -t "$session" ok Enter
wait_for "press any character and return" absent   # the menu again, on a cleared screen
wait_for "(e)=EXIT"
t send-keys -t "$session" E Enter
wait_for "EXIT=0"
check "alternate screen after E" "$(t display -p -t "$session" '#{alternate_on}')" 0
screen >"$work/after"
grep -qF "NUMERO GENERAZIONI[001-999]:006" "$work/after" || { echo "the text screen of before is not back"; fail=1; }
grep -qF "PERIODO[001-999]:004" "$work/after" || { echo "the period answer is not on the text screen"; fail=1; }
if grep -qF "(p)=PERIODICA" "$work/after" || grep -q $'\xe2\xa0' "$work/after"; then
  echo "the picture was left on the text screen"; fail=1
fi
check "lines of period.lrn" "$(wc -l <"$work/period.lrn")" 6
[ $fail = 0 ] || { echo "--- the screen after E:"; cat "$work/after"; }
exit $fail
