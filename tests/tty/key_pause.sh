#!/usr/bin/env bash
# On a real terminal (tmux, 80x25): the key pause takes one key without Enter,
# the whole escape sequence of an arrow or function key, words typed ahead on a
# line survive it, it takes one key again after Ctrl-Z and fg, and the
# terminal's settings come back after the program ends, after Ctrl-C in a key
# pause too.
set -u
program=$1/korvale
. "$(dirname "$0")/tmux_session.bash"

cat >"$work/session.sh" <<EOS
trap "echo INTERRUPTED" INT
cd "$work"
stty -a | grep -o -- '-\\?icanon' | head -1 >before
"$program"
echo "EXIT=\$?"
stty -a | grep -o -- '-\\?icanon' | head -1 >after
"$program"
echo "SECOND=\$?" | tee second_status
stty -a | grep -o -- '-\\?icanon' | head -1 >after_interrupt
"$program"
echo "THIRD=\$?"
set -m
"$program"
echo STOPPED
fg
echo "FOURTH=\$?"
stty -a | grep -o -- '-\\?icanon' | head -1 >after_stop
echo DONE
sleep 30
EOS
start_session "bash $work/session.sh"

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
wait_for "SECOND="

wait_for "PRESS RETURN TO CONTINUE"    # the third run: an arrow key, then F1, at pauses
t send-keys -t "$session" Up
wait_for "choose:"
t send-keys -t "$session" x Enter
wait_for "press return to continue"
t send-keys -t "$session" F1
t send-keys -t "$session" a Enter      # the menu letter right after the key is not lost
wait_for "INPUTS NUMBER:"
t send-keys -t "$session" "1 1 1 1" Enter r Enter y Enter
wait_for "THIRD=0"

wait_for "PRESS RETURN TO CONTINUE"    # the fourth run: stopped in the pause and continued
t send-keys -t "$session" C-z
wait_for "STOPPED"
sleep 0.3
t send-keys -t "$session" z            # one key, no Enter, as before the stop
wait_for "choose:"
t send-keys -t "$session" r Enter y Enter
wait_for "DONE"

fail=0
for f in after after_interrupt after_stop; do
  if [ "$(cat "$work/$f")" != "$(cat "$work/before")" ]; then
    echo "terminal left as '$(cat "$work/$f")' ($f), was '$(cat "$work/before")'"
    fail=1
  fi
done
grep -q "SECOND=130" "$work/second_status" || { echo "Ctrl-C did not end the program by its signal"; fail=1; }
exit $fail
