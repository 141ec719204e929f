# Sourced by the SOMAP terminal tests: one tmux server of its own in a scratch
# folder, a screen capture and a wait for text on it.
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
work=$(mktemp -d)
session="somap-tty-$$"
socket="$work/tmux.sock"
t() { tmux -S "$socket" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

screen() { t capture-pane -p -t "$session"; }
wait_for() {  # wait_for PATTERN [SECONDS]: until the screen shows it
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
