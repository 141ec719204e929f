#!/usr/bin/env bash
# On a real terminal (tmux, 80x25): PELMARO's return pause takes one key
# without Enter and does not show it, and the terminal's settings are the same
# afterwards, after the program ends and after Ctrl-C in the pause.
set -u
program=$1/pelmaro
. "$(dirname "$0")/tmux_session.bash"

wait_for() {  # wait_for TEXT: until the last line written on the screen holds it, 10 s at most
  for _ in $(seq 100); do
    out=$(screen 2>&1) || { echo "the terminal session ended early"; exit 1; }
    grep -v '^ *$' <<<"$out" | tail -1 | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "the screen never ended with: $1"
  screen
  exit 1
}

cat >"$work/session.sh" <<EOS
trap "echo INTERRUPTED" INT
cd "$work"
stty -g >before
"$program"
echo "EXIT=\$?"
stty -g >after
read -r go   # the second run starts when the test has seen the first end
"$program"
echo "SECOND=\$?"
stty -g >after_interrupt
echo DONE
sleep 30
EOS
start_session "bash $work/session.sh"

fail=0
wait_for "comando:"
t send-keys -t "$session" "e 1 1 1 1" Enter
wait_for "comando:"
t send-keys -t "$session" "d" Enter
wait_for "PREMERE RETURN PER CONTINUARE"
t send-keys -t "$session" q              # one key, no Enter, not to be shown
wait_for "comando:"                      # the box again below the pause
out=$(screen)
if grep -q q <<<"$out"; then
  echo "the key of the pause was shown"; echo "$out"; fail=1
fi
next=$(grep -A1 -F "PREMERE RETURN PER CONTINUARE" <<<"$out" | tail -1)
if [ "$next" != "|-------------------------------------|" ]; then
  echo "the line after the pause reads '$next'"; fail=1
fi
t send-keys -t "$session" n Enter
wait_for "EXIT=0"
t send-keys -t "$session" Enter

wait_for "comando:"                      # the second run: Ctrl-C in the pause
t send-keys -t "$session" "e 0 0 0 0 c" Enter
wait_for "PREMERE RETURN PER CONTINUARE"
t send-keys -t "$session" C-c
wait_for "DONE"

for f in after after_interrupt; do
  if [ "$(cat "$work/$f")" != "$(cat "$work/before")" ]; then
    echo "terminal left as '$(cat "$work/$f")' ($f), was '$(cat "$work/before")'"
    fail=1
  fi
done
screen | grep -q "SECOND=130" || { echo "Ctrl-C did not end the program by its signal"; screen; fail=1; }
exit $fail
