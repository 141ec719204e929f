#!/usr/bin/env bash
# On a real terminal (tmux, 80x25): Ctrl-Z in the middle of a SOMAP training
# hands the shell a clean terminal (cursor shown, autowrap on, default colours,
# the cursor below the picture: a long line wraps there), nothing is drawn
# while stopped, and after fg the whole screen is repainted, nothing of the
# shell's lines left on it; then Ctrl-Z at the closing prompt and fg show the
# prompt again with the cursor after it.
set -u
program=$1/somap
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_session.bash"
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }

for i in $(seq 400); do echo "0.$((i % 10)) 0.$(((i * 7) % 10)) 0.$(((i * 3) % 10)) 0.5 0.$(((i * 9) % 10))"; done >"$work/prof"
head -7 "$work/prof" >"$work/short"
cat >"$work/session.sh" <<EOS
trap "echo INTERRUPTED" INT
cd "$work"
set -m
"$program"
echo STOPPED
read -r typed
echo "\${#typed}" >typed_length
fg
echo "END=\$?"
"$program"
echo "STOPPED AT THE PROMPT"
read -r go
fg
echo "LAST=\$?"
sleep 30
EOS
start_session "bash $work/session.sh"
fail=0

# Every row of the map drawn whole; row 25 with the pass line, or the prompt.
whole_map() {  # whole_map LAST_ROW_PATTERN
  screen >"$work/shown"
  python3 - "$1" "$work/shown" <<'EOF'
import re, sys
rows = open(sys.argv[2], encoding="utf-8").read().split("\n")[:25]
ok = len(rows) == 25 and all(len(r) == 80 and re.fullmatch("[┼○]*", r) for r in rows[:24])
sys.exit(0 if ok and re.fullmatch(sys.argv[1], rows[24]) else 1)
EOF
}
wait_whole_map() {  # wait_whole_map LAST_ROW_PATTERN WHAT
  for _ in $(seq 100); do
    whole_map "$1" && return 0
    sleep 0.1
  done
  echo "$2: the map was not repainted whole:"
  screen
  fail=1
}
pass_line='[┼○]{9} {21}ITERAZIONE [0-9]+ {23}[┼○]+'

wait_for "FILE ADDESTRAMENTO(ES:PROFILO):"
t send-keys -t "$session" "prof 32767 5 y" Enter
wait_for "ITERAZIONE"
sleep 1
t send-keys -t "$session" C-z
wait_for "STOPPED"
[ "$(flags)" = "1 1" ] || { echo "stopped: cursor and wrap flags $(flags), expected 1 1"; fail=1; }
screen | grep -B1 "^STOPPED" | head -1 | grep -q "ITERAZIONE" ||
  { echo "stopped: the shell's line is not right below the picture:"; screen; fail=1; }
t capture-pane -p -e -t "$session" | grep -a "^STOPPED" | grep -qa $'\x1b\\[' && { echo "stopped: the shell's line is not in the default colours"; fail=1; }
before=$(screen)
sleep 0.5
[ "$(screen)" = "$before" ] || { echo "the screen changed while the program was stopped"; fail=1; }
# A 91-character line typed while stopped wraps onto the next row, whole.
long=$(printf 'x%.0s' $(seq 91))
t send-keys -t "$session" "$long"
sleep 0.3
[ "$(screen | tail -2 | tr -d '\n')" = "$long" ] || { echo "the typed line did not wrap:"; screen | tail -3; fail=1; }
t send-keys -t "$session" Enter

# fg: the whole picture again, training on.
wait_whole_map "$pass_line" "after fg"
[ "$(flags)" = "0 0" ] || { echo "training again: cursor and wrap flags $(flags), expected 0 0"; fail=1; }
t send-keys -t "$session" C-c
wait_for "END=130"
[ "$(cat "$work/typed_length")" = 91 ] || { echo "the shell read $(cat "$work/typed_length") characters, not 91"; fail=1; }

# Stopped while waiting for the closing word: the prompt comes back, the
# cursor after it.
wait_for "FILE ADDESTRAMENTO(ES:PROFILO):"
t send-keys -t "$session" "short 0 5 y" Enter
wait_for "PREMERE UN CARATTERE+RETURN PER USCIRE"
t send-keys -t "$session" C-z
wait_for "STOPPED AT THE PROMPT"
[ "$(flags)" = "1 1" ] || { echo "stopped at the prompt: cursor and wrap flags $(flags), expected 1 1"; fail=1; }
t send-keys -t "$session" Enter
wait_whole_map '[┼○]{19}PREMERE UN CARATTERE\+RETURN PER USCIRE.*' "at the prompt after fg"
cursor=$(t display -p -t "$session" '#{cursor_x},#{cursor_y} #{cursor_flag}')
[ "$cursor" = "57,24 1" ] || { echo "at the prompt after fg: cursor at $cursor, expected 57,24 1"; fail=1; }
t send-keys -t "$session" x Enter
wait_for "LAST=0"
exit $fail
