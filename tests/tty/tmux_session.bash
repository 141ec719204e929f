# Sourced by the terminal tests: an 80x25 tmux session on a private socket in a
# scratch folder $work, removed on exit.
#   start_session COMMAND   starts COMMAND in the session
#   t ARGS...               any tmux command on the session's server
#   screen                  the screen as text
#   wait_for TEXT [SECONDS] until the screen shows TEXT (10 s unless said, else exit 1)
#   flags                   the cursor's and autowrap's flags of the session's pane
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
session="tty-$$"
socket="$work/tmux.sock"
t() { tmux -S "$socket" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

start_session() { t new-session -d -x 80 -y 25 -s "$session" "$1"; }
screen() { t capture-pane -p -t "$session"; }
wait_for() {
  local tries=$(( ${2:-10} * 10 ))
  for _ in $(seq "$tries"); do
    out=$(screen 2>&1) || { echo "the terminal session ended early"; exit 1; }
    grep -qF -- "$1" <<<"$out" && return 0
    sleep 0.1
  done
  echo "the screen never showed: $1"
  screen
  exit 1
}
flags() { t display-message -p -t "$session" '#{cursor_flag} #{wrap_flag}'; }
