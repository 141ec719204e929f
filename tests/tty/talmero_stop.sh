#!/usr/bin/env bash
# TALMERO's terminal picture (tmux, 80x25, no display) and Ctrl-Z: while
# stopped the shell has the normal screen back (the picture's alternate screen
# left, cursor shown, autowrap on, default colours); after fg the whole picture
# comes back, at the menu and at the pause after a plot, with the cursor where
# the answer is typed.
set -u
program=$1/talmero
. "$(dirname "$0")/tmux_session.bash"

screen() { t capture-pane -p -N -t "$session"; }
fail=0
check() {  # check WHAT GOT WANT
  if [ "$2" != "$3" ]; then echo "$1: got '$2', expected '$3'"; fail=1; fi
}
state() { t display -p -t "$session" '#{alternate_on} #{cursor_flag} #{wrap_flag}'; }
cursor() { t display -p -t "$session" '#{cursor_x},#{cursor_y}'; }
rows() { screen | sed -n "1,$1p" | sed 's/ *$//'; }

cat >"$work/session.sh" <<EOS
trap "echo INTERRUPTED" INT
cd "$work"
set -m
env -u DISPLAY -u WAYLAND_DISPLAY "$program"
echo STOPPED
read -r go
fg
echo STOPPED AGAIN
read -r go
fg
echo "END=\$?"
sleep 30
EOS
start_session "bash $work/session.sh"
menu='(p)=PERIODICA
(a)=APERIODICA
(1)=COMPONENTE 1
(2)=COMPONENTE 2
(e)=EXIT
SCELTA:'

wait_for "NUMERO GENERAZIONI[001-999]:"
t send-keys -t "$session" 006 Enter
wait_for "PERIODO[001-999]:"
t send-keys -t "$session" 004 Enter
wait_for "(e)=EXIT"
t send-keys -t "$session" C-z
wait_for "STOPPED"
check "stopped at the menu: alternate screen, cursor, autowrap" "$(state)" "0 1 1"
screen | grep -qF "(p)=PERIODICA" && { echo "stopped: the picture is still on the shell's screen"; fail=1; }
t capture-pane -p -e -t "$session" | grep -a "^STOPPED" | grep -qa $'\x1b\\[' && { echo "stopped: the shell's line is not in the default colours"; fail=1; }
t send-keys -t "$session" Enter
wait_for "(e)=EXIT"
check "after fg at the menu: alternate screen, cursor, autowrap" "$(state)" "1 1 1"
check "after fg at the menu: the screen" "$(rows 25)" "$menu"  # and nothing below it
check "after fg at the menu: the cursor" "$(cursor)" "7,5"

t send-keys -t "$session" p Enter
wait_for "press any character and return"
screen >"$work/plot"
t send-keys -t "$session" C-z
wait_for "STOPPED AGAIN"
check "stopped at the pause: alternate screen, cursor, autowrap" "$(state)" "0 1 1"
t send-keys -t "$session" Enter
wait_for "press any character and return"
check "after fg at the pause: alternate screen" "$(state)" "1 1 1"
check "after fg at the pause: the picture" "$(screen)" "$(cat "$work/plot")"
check "after fg at the pause: the cursor" "$(cursor)" "0,7"
t send-keys -t "$session" ok Enter
wait_for "(e)=EXIT"
t send-keys -t "$session" e Enter
wait_for "END=0"
check "after the end: alternate screen" "$(state)" "0 1 1"
check "lines of period.lrn" "$(wc -l <"$work/period.lrn")" 6
exit $fail
