#!/usr/bin/env bash
# On a real terminal (tmux, 80x25): Ctrl-C in the middle of a long training
# ends SOMAP by its signal and puts the terminal back: cursor visible,
# autowrap on, default colours, the line settings as before.
set -u
program=$1/somap
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_session.bash"

for i in $(seq 400); do echo "0.$((i % 10)) 0.$(((i * 7) % 10)) 0.$(((i * 3) % 10)) 0.5 0.$(((i * 9) % 10))"; done >"$work/prof"
cat >"$work/session.sh" <<EOS
trap "echo INTERRUPTED" INT
cd "$work"
stty -a | tr ' ' '\n' | grep -E '^-?(icanon|echo)$' >before
"$program"
echo "STATUS=\$?" >status
stty -a | tr ' ' '\n' | grep -E '^-?(icanon|echo)$' >after
printf 'AFTER\n'
sleep 30
EOS
start_session "bash $work/session.sh"
wait_for "FILE ADDESTRAMENTO(ES:PROFILO):"
t send-keys -t "$session" "prof 32767 5 y" Enter
wait_for "ITERAZIONE"
[ "$(flags)" = "0 0" ] || echo "note: while training the cursor and wrap flags were $(flags)"
t send-keys -t "$session" C-c
wait_for "AFTER"

fail=0
[ "$(cat "$work/status")" = "STATUS=130" ] || { echo "ended with $(cat "$work/status"), expected STATUS=130"; fail=1; }
[ "$(flags)" = "1 1" ] || { echo "cursor and wrap flags $(flags) after the interrupt, expected 1 1"; fail=1; }
cmp -s "$work/before" "$work/after" || { echo "line settings changed: $(cat "$work/after")"; fail=1; }
# the shell's line below the picture is in the default colours
t capture-pane -p -e -t "$session" | grep -a AFTER | grep -qa $'\x1b\\[9[0-7]m' && { echo "colours not put back"; fail=1; }
exit $fail
