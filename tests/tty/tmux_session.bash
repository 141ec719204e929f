# Sourced by the terminal tests: a private tmux server in a fresh folder, torn
# down on exit. Set `session` to the session's name before sourcing.
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

work=$(mktemp -d)
socket="$work/tmux.sock"
t() { tmux -S "$socket" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

screen() { t capture-pane -p -t "$session"; }
