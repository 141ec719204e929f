#!/usr/bin/env bash
# On a real terminal (tmux), SOMAP's standard output sent to a file: the
# answers come from the terminal, the file receives exactly the prompts, the
# pass lines and the bell, with no escape and no glyph, and the map is not
# drawn on the terminal; the texts the console writes itself, the closing
# prompt last, show there as plain text at their columns, and the program
# waits visibly for the closing word. With the answers from a file too, no one
# types on the terminal: nothing shows there.
set -u
program=$1/somap
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_session.bash"

printf '0.1 0.2 0.3\n0.9 0.5 0.2\n0.4 0.4 0.4\n' >"$work/prof"
start_session "cd $work; $program >out; echo END=\$?; sleep 30"
fail=0
sleep 0.3
t send-keys -t "$session" "prof 2 3 n" Enter
wait_for "PREMERE UN CARATTERE+RETURN PER USCIRE"
prompt=$(screen | sed -n 2p)
[ "$prompt" = "$(printf '%19s%s' '' 'PREMERE UN CARATTERE+RETURN PER USCIRE')" ] ||
  { echo "the closing prompt reads '$prompt'"; fail=1; }
[ "$(t display -p -t "$session" '#{cursor_x},#{cursor_y}')" = "57,1" ] || { echo "the cursor is not after the prompt"; fail=1; }
t send-keys -t "$session" x Enter
wait_for "END=0"

line() { printf '                     ITERAZIONE %d                       ' "$1"; }
{
  printf 'FILE ADDESTRAMENTO(ES:PROFILO):ITERAZIONI/STEP(ES:9):DIMENSIONE PATTERN[1-20](ES:5):'
  printf 'PATTERN STRETCHING?[(n)/y]SCANNING RANGES\n'
  for pass in 0 1; do for _ in $(seq 9); do line $pass; done; done   # 3 patterns of 3
  printf '\a'
} >"$work/expected"
cmp -s "$work/expected" "$work/out" || { echo "standard output differs:"; diff <(od -c "$work/expected") <(od -c "$work/out") | head; fail=1; }
if LC_ALL=C grep -q $'[\x1b\x80-\xff]' "$work/out"; then echo "an escape or a glyph reached the file"; fail=1; fi
if screen | grep -q '┼'; then echo "the map was drawn on the terminal"; screen; fail=1; fi
screen | grep -q '^prof 2 3 n$' || { echo "the typed answers are not on the terminal as typed"; screen; fail=1; }

# A session beside the first: killing the server's last session would end the
# server, and the next session might find it still going away.
session="$session-answers"
printf 'prof 2 3 n x\n' >"$work/answers"
start_session "cd $work; $program <answers >out2; echo END=\$?; sleep 30"
wait_for "END=0"
[ "$(screen | grep -v '^$')" = "END=0" ] || { echo "with the answers from a file the terminal shows:"; screen; fail=1; }
cmp -s "$work/expected" "$work/out2" || { echo "with the answers from a file standard output differs"; fail=1; }
exit $fail
