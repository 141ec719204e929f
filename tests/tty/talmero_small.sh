#!/usr/bin/env bash
# TALMERO's terminal picture on terminals smaller than 80x25 (tmux, no
# display): at 80x24, and after a resize to 60x20 at the pause and at the
# menu, the picture's top rows show, cut at the right edge and never wrapped:
# the menu, the pause line and the plot's dots where they fall, the cursor
# after the text.
set -u
program=$1/talmero
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }
. "$(dirname "$0")/tmux_session.bash"

screen() { t capture-pane -p -N -t "$session"; }
fail=0
cursor() { t display -p -t "$session" '#{cursor_x},#{cursor_y}'; }

# shows COLUMNS ROWS TEXT_ROWS...: true when the terminal shows the picture's
# top rows cut to COLUMNS: the text rows given, over the dots of the period-4
# plot of 6 values (rows 150 189 173 148 164 175 at columns 0 to 5) when
# TEXT_ROWS ends with the pause line.
shows() {
  screen >"$work/shown"
  python3 - "$work/shown" "$@" <<'EOF'
import sys
shown = open(sys.argv[1], encoding="utf-8").read().split("\n")
columns, rows, text = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
BIT = [[0x01, 0x08], [0x02, 0x10], [0x04, 0x20], [0x40, 0x80]]
cells = {}
if text and text[-1] == "press any character and return":
    for k, y in enumerate([150, 189, 173, 148, 164, 175]):
        dx, dy = k // 2, y // 2
        key = (dy // 4, dx // 2)
        cells[key] = cells.get(key, 0) | BIT[dy % 4][dx % 2]
bad = len(shown) < rows
for r in range(min(rows, 25)):
    want = "".join(text[r][c] if r < len(text) and c < len(text[r]) and text[r][c] != " "
                   else chr(0x2800 + cells[(r, c)]) if (r, c) in cells else " "
                   for c in range(min(columns, 80)))
    got = shown[r] if r < len(shown) else "<no row>"
    if got.rstrip() != want.rstrip() or len(got) > columns:
        print("row %d: %r, expected %r" % (r + 1, got.rstrip(), want.rstrip()))
        bad = True
sys.exit(1 if bad else 0)
EOF
}
shown_within() {  # shown_within WHAT ARGS...: shows ARGS within 5 s
  local what=$1
  shift
  for _ in $(seq 50); do
    shows "$@" >"$work/why" && return 0
    sleep 0.1
  done
  echo "$what:"
  cat "$work/why"
  fail=1
}
menu=("(p)=PERIODICA" "(a)=APERIODICA" "(1)=COMPONENTE 1" "(2)=COMPONENTE 2" "(e)=EXIT")

start_session "cd $work; env -u DISPLAY -u WAYLAND_DISPLAY $program; echo EXIT=\$?; sleep 30" 80 24
wait_for "NUMERO GENERAZIONI[001-999]:"
t send-keys -t "$session" 006 Enter 004 Enter
wait_for "(e)=EXIT"
shown_within "80x24 at the menu" 80 24 "${menu[@]}" "SCELTA:"
t send-keys -t "$session" p Enter
wait_for "press any character and return"
shown_within "80x24 at the pause" 80 24 "${menu[@]}" "SCELTA:p" "press any character and return"
[ "$(cursor)" = "0,7" ] || { echo "80x24 at the pause: cursor at $(cursor)"; fail=1; }

t resize-window -t "$session" -x 60 -y 20
shown_within "resized to 60x20 at the pause" 60 20 "${menu[@]}" "SCELTA:p" "press any character and return"
t send-keys -t "$session" ok Enter
shown_within "60x20 at the menu" 60 20 "${menu[@]}" "SCELTA:"
[ "$(cursor)" = "7,5" ] || { echo "60x20 at the menu: cursor at $(cursor)"; fail=1; }
t send-keys -t "$session" e Enter
wait_for "EXIT=0"
exit $fail
