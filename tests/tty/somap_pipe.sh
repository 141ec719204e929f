#!/usr/bin/env bash
# On a real terminal (tmux), SOMAP's standard output sent to a file: the
# answers come from the terminal, the file receives exactly the prompts, the
# pass lines and the bell, with no escape and no glyph, and nothing is drawn
# on the terminal.
set -u
program=$1/somap
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_session.bash"

printf '0.1 0.2 0.3\n0.9 0.5 0.2\n0.4 0.4 0.4\n' >"$work/prof"
start_session "cd $work; $program >out; echo END=\$?; sleep 30"
sleep 0.3
t send-keys -t "$session" "prof 2 3 n x" Enter
wait_for "END=0"

fail=0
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
screen | grep -q '^prof 2 3 n x$' || { echo "the typed answers are not on the terminal as typed"; screen; fail=1; }
exit $fail
