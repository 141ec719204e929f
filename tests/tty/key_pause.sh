#!/usr/bin/env bash
# On a real terminal (tmux, 80x25): the key pause takes one key without Enter,
# words typed ahead on a line survive it, and the terminal's settings come back
# after the program ends, after Ctrl-C in a key pause too.
set -u
program=$1/korvale
session="korvale-tty-$$"
source "$(dirname "$0")/tmux_session.bash"

wait_for() {  # wait_for PATTERN: until the screen shows it, 10 s at most
  for _ in $(seq 100); do
    out=$(screen 2>&1) || { echo "the terminal session ended early"; exit 1; }
    grep -qF -- "$1" <<<"$out" && return 0
    sleep 0.1
  done
  echo "the screen never showed: $1"
  screen
  exit 1
}

cat >"$work/session.sh" <<EOS
trap "echo INTERRUPTED" INT
cd "$work"
stty -a | grep -o -- '-\\?icanon' | head -1 >before
"$program"
echo "EXIT=\$?"
stty -a | grep -o -- '-\\?icanon' | head -1 >after
"$program"
echo "SECOND=\$?"
stty -a | grep -o -- '-\\?icanon' | head -1 >after_interrupt
echo DONE
sleep 30
EOS
t new-session -d -x 80 -y 25 -s "$session" "bash $work/session.sh"

wait_for "PRESS RETURN TO CONTINUE"
t send-keys -t "$session" z            # one key, no Enter
wait_for "choose:"
t send-keys -t "$session" "x a" Enter   # help, then the word 'a' waits
wait_for "press return to continue"
t send-keys -t "$session" k            # the key pause takes one key
wait_for "INPUTS NUMBER:"              # 'a' survived the pause and answered the menu
t send-keys -t "$session" "2 1 1 1" Enter
wait_for "IN=002"
t send-keys -t "$session" r Enter y Enter
wait_for "EXIT=0"

wait_for "PRESS RETURN TO CONTINUE"    # the second run: Ctrl-C in the key pause
t send-keys -t "$session" C-c
wait_for "DONE"

fail=0
settings_came_back || fail=1
exit $fail
