#!/usr/bin/env bash
# The edit command on a real terminal (tmux, 80x25): the program ended by
# SIGTERM or SIGHUP while its editor runs, and the editor has made the terminal
# raw and silent, still puts back the settings it had before the editor, then
# ends by the signal; the shell that started it gets its terminal as it was.
set -u
bin=$1
. "$(dirname "$0")/tmux_session.bash"
fail=0

# Tells which program started it, makes the terminal raw and waits.
cat >"$work/raw-editor" <<'EOS'
#!/bin/sh
echo "$PPID" >"$WORK/editor_parent"
stty raw -echo
echo EDITING
exec sleep 30
EOS
chmod +x "$work/raw-editor"

cat >"$work/session.sh" <<EOS
cd "$work"
export WORK="$work" VISUAL="$work/raw-editor"
stty -g >before
for sig in TERM HUP; do
  "$bin/editor_probe"
  echo "STATUS=\$?" >status_\$sig
  stty -g >after_\$sig
  echo "ENDED BY \$sig"
done
sleep 30
EOS
start_session "bash $work/session.sh"

for sig in TERM HUP; do
  wait_for "FILENAME:"
  rm -f "$work/editor_parent"
  t send-keys -t "$session" "notes.txt" Enter
  wait_for "EDITING"
  kill -"$sig" "$(cat "$work/editor_parent")"
  wait_for "ENDED BY $sig"
  want_status=$((128 + $(kill -l "$sig")))
  [ "$(cat "$work/status_$sig")" = "STATUS=$want_status" ] ||
    { echo "$sig: the program ended with $(cat "$work/status_$sig"), expected STATUS=$want_status"; fail=1; }
  [ "$(cat "$work/after_$sig")" = "$(cat "$work/before")" ] ||
    { echo "$sig: the terminal was left as $(cat "$work/after_$sig"), was $(cat "$work/before")"; fail=1; }
done
exit $fail
