#!/usr/bin/env bash
# On a real terminal (tmux, 80x25): SOMAP's verification screen, cell by cell
# and colour by colour, against a model of the map worked out by
# tests/tools/somap_screen_model.py, untrained and after one pass; then, on a
# taller terminal, the picture stays at the top left after the program ends,
# with the cursor below it, visible, and autowrap back on.
set -u
program=$1/somap
here=$(cd "$(dirname "$0")" && pwd)
model=$here/../tools/somap_screen_model.py
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }
. "$here/tmux_session.bash"

cat >"$work/prof" <<EOF2
0.1 0.2 0.3 0.4 0.5
0.9 0.8 0.7 0.6 0.5
0.3 0.3 0.3 0.3 0.3
0.1 0.5 0.9 0.5 0.1
0.9 0.4 0.1 0.4 0.9
0.9 0.1 0.5 0.5 0.5
0.2 0.9 0.4 0.0 0.8
EOF2

cat >"$work/session.sh" <<EOS
cd "$work"
"$program"
echo "FIRST=\$?" >>status
printf '\033[H\033[2J'  # so that nothing of the first picture answers a wait of the second
"$program"
echo "SECOND=\$?" >>status
echo SECOND
sleep 30
EOS
start_session "bash $work/session.sh"
fail=0

for passes in 0 1; do
  wait_for "FILE ADDESTRAMENTO(ES:PROFILO):"
  t send-keys -t "$session" "prof $passes 5 y" Enter
  wait_for "PREMERE UN CARATTERE+RETURN PER USCIRE"
  t capture-pane -p -e -t "$session" >"$work/capture"
  if ! python3 "$model" "$work/prof" "$passes" 5 y "$work/capture"; then
    echo "the verification screen after $passes passes differs from the model"
    fail=1
  fi
  [ "$(flags)" = "1 0" ] || { echo "while waiting: cursor and wrap flags $(flags), expected 1 0"; fail=1; }
  t send-keys -t "$session" x Enter
done
wait_for "SECOND"
[ "$(cat "$work/status")" = "$(printf 'FIRST=0\nSECOND=0')" ] || { echo "exit statuses: $(cat "$work/status")"; fail=1; }

# A taller terminal: everything stays in place after the end.
t kill-session -t "$session"
session="$session-tall"
t new-session -d -x 90 -y 30 -s "$session" "cd $work; $program; echo END=\$?; sleep 30"
wait_for "FILE ADDESTRAMENTO(ES:PROFILO):"
t send-keys -t "$session" "prof 0 5 y" Enter
wait_for "PREMERE UN CARATTERE+RETURN PER USCIRE"
t capture-pane -p -e -t "$session" >"$work/capture"
python3 "$model" "$work/prof" 0 5 y "$work/capture" >/dev/null || { echo "the picture is not at the top left"; fail=1; }
t send-keys -t "$session" x Enter
wait_for "END=0"
t capture-pane -p -e -t "$session" >"$work/after"
if ! python3 "$model" "$work/prof" 0 5 y "$work/after"; then
  echo "the picture did not stay after the end"
  fail=1
fi
row=$(screen | grep -n "END=0" | cut -d: -f1)
[ "$row" = 26 ] || { echo "after the end the cursor was not below the picture (END=0 on row $row)"; screen; fail=1; }
[ "$(flags)" = "1 1" ] || { echo "after the end: cursor and wrap flags $(flags), expected 1 1"; fail=1; }
exit $fail
