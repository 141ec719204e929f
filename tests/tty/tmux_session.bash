# Sourced by the terminal tests: a private tmux server in a fresh folder, torn
# down on exit. Set `session` to the session's name before sourcing.
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

work=$(mktemp -d)
socket="$work/tmux.sock"
t() { tmux -S "$socket" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

screen() { t capture-pane -p -t "$session"; }

# The session wrote the terminal's settings to $work/before at its start and
# to $work/after and $work/after_interrupt after a run that ended normally and
# one ended by Ctrl-C, then SECOND= with the second run's status.
settings_came_back() {
  local ok=0
  for f in after after_interrupt; do
    if [ "$(cat "$work/$f")" != "$(cat "$work/before")" ]; then
      echo "terminal left as '$(cat "$work/$f")' ($f), was '$(cat "$work/before")'"
      ok=1
    fi
  done
  screen | grep -q "SECOND=130" || { echo "Ctrl-C did not end the program by its signal"; screen; ok=1; }
  return $ok
}
