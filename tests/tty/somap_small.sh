#!/usr/bin/env bash
# SOMAP on terminals smaller than its 80x25 screen (tmux, 80x24 and 60x20):
# the terminal shows the screen's bottom rows, row 25 on its last row, and its
# left columns, cut and never wrapped, so that the pass line and the closing
# prompt stay in sight; a line on standard error says what was cut. Then a
# training resized from 80x25 to 80x24 and 60x20 and back: each size is
# repainted whole, the pass line on the last row.
set -u
program=$1/somap
here=$(cd "$(dirname "$0")" && pwd)
model=$here/../tools/somap_screen_model.py
. "$here/tmux_session.bash"
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }
fail=0

# Patterns of each shape class and of none, some winning on the bottom rows.
printf '%s\n' "0.2 0.3 0.4 0.5 0.6" "0.8 0.6 0.4 0.2 0.0" "0.5 0.5 0.5 0.5 0.5" "0.0 0.4 0.8 0.4 0.0" \
  "0.7 0.5 0.1 0.5 0.7" "0.6 0.3 0.3 0.3 0.3" "0.1 0.2 0.9 0.8 0.7" "0.9 0.9 0.1 0.2 0.3" >"$work/prof"

# The closing screen, cell by cell against the model, at each size; the
# cursor after the prompt on the last row; the note at the end.
for size in "80 24" "60 20"; do
  read -r columns rows <<<"$size"
  session="small-$columns-$rows"
  start_session "cd $work; $program 2>note; echo END=\$?; sleep 30" "$columns" "$rows"
  wait_for "FILE ADDESTRAMENTO(ES:PROFILO):"
  t send-keys -t "$session" "prof 1 5 y" Enter
  wait_for "PREMERE UN CARATTERE+RETURN PER USCIRE"
  t capture-pane -p -e -N -t "$session" >"$work/capture"  # -N: the blanks at a row's end too
  if ! python3 "$model" "$work/prof" 1 5 y "$work/capture" "$columns" "$rows"; then
    echo "$columns x $rows: the closing screen differs from the model's bottom rows and left columns"
    fail=1
  fi
  last=$(screen | sed -n "${rows}p")
  [ "${last:19:38}" = "PREMERE UN CARATTERE+RETURN PER USCIRE" ] ||
    { echo "$columns x $rows: the prompt is not on the last row: '$last'"; fail=1; }
  cursor=$(t display -p -t "$session" '#{cursor_x},#{cursor_y} #{cursor_flag}')
  [ "$cursor" = "57,$((rows - 1)) 1" ] || { echo "$columns x $rows: cursor at $cursor, expected 57,$((rows - 1)) 1"; fail=1; }
  t send-keys -t "$session" x Enter
  wait_for "END=0"
  want="(the terminal showed rows $((26 - rows))-25, columns 1-$columns of the 80x25 screen)"
  [ "$(cat "$work/note")" = "$want" ] || { echo "$columns x $rows: the note reads '$(cat "$work/note")'"; fail=1; }
done

# A long training, resized while it runs.
for i in $(seq 400); do echo "0.$((i % 10)) 0.$(((i * 7) % 10)) 0.$(((i * 3) % 10)) 0.5 0.$(((i * 9) % 10))"; done >"$work/long"
cat >"$work/session.sh" <<EOS
trap "echo INTERRUPTED" INT
cd "$work"
"$program"
echo "END=\$?"
sleep 30
EOS
session="resized"
start_session "bash $work/session.sh"
wait_for "FILE ADDESTRAMENTO(ES:PROFILO):"
t send-keys -t "$session" "long 32767 5 y" Enter
wait_for "ITERAZIONE"
# The whole map repainted at the size: each row min(80, columns) crosses and
# circles, the last row the screen's row 25 with its pass line.
painted() {  # painted COLUMNS ROWS: true when the terminal shows that
  screen >"$work/shown"
  python3 - "$1" "$2" "$work/shown" <<'EOF'
import re, sys
columns, rows = int(sys.argv[1]), int(sys.argv[2])
width = min(columns, 80)
shown = open(sys.argv[3], encoding="utf-8").read().split("\n")[:rows]
if len(shown) < rows or any(len(r) != width or not re.fullmatch("[┼○]*", r) for r in shown[:-1]):
    sys.exit(1)
# the pass line from column 10; the capture leaves out blanks at a row's end
last = shown[-1]
if len(last) > width or not re.fullmatch("[┼○]{9} {21}ITERAZIONE [0-9]+ *[┼○]*", last):
    sys.exit(1)
if width == 80 and len(last) != 80:
    sys.exit(1)
EOF
}
for size in "80 24" "60 20" "80 25"; do
  read -r columns rows <<<"$size"
  t resize-window -t "$session" -x "$columns" -y "$rows"
  ok=0
  for _ in $(seq 100); do
    if painted "$columns" "$rows"; then ok=1; break; fi
    sleep 0.1
  done
  [ $ok = 1 ] || { echo "resized to $columns x $rows, the map was not repainted whole:"; screen; fail=1; }
  [ "$(flags)" = "0 0" ] || { echo "at $columns x $rows: cursor and wrap flags $(flags), expected 0 0"; fail=1; }
done
t send-keys -t "$session" C-c
wait_for "END=130"
exit $fail
