#!/usr/bin/env bash
# The edit command on a real terminal (tmux, 80x25): the editor gets the name as
# its last argument ("./" before a leading '-'), its words from VISUAL; whatever
# state it leaves the terminal in, and after Ctrl-C inside it, the program goes
# on with echo and line editing back and ends with the terminal as it started.
# With standard input or standard output not a terminal no editor starts.
set -u
bin=$1
. "$(dirname "$0")/tmux_session.bash"
fail=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3"
    fail=1
  fi
}

# Logs its arguments, one a line, and leaves the terminal raw and silent.
cat >"$work/fake-editor" <<'EOS'
#!/bin/sh
for a in "$@"; do printf '%s\n' "$a"; done >>"$LOG"
stty -echo -icanon
exit 3
EOS
# Waits until Ctrl-C ends it.
cat >"$work/slow-editor" <<'EOS'
#!/bin/sh
printf '%s\n' "$@" >>"$LOG"
stty -echo
echo EDITING
sleep 30
EOS
chmod +x "$work/fake-editor" "$work/slow-editor"

cat >"$work/session.sh" <<EOS
cd "$work"
export LOG="$work/args.log"
stty -g >before
VISUAL="$work/fake-editor  --wait" "$bin/editor_probe"
echo "FIRST=\$?"
stty -g >after_first
unset VISUAL
EDITOR="$work/slow-editor" "$bin/editor_probe"
echo "SECOND=\$?"
stty -g >after_second
printf 'piped.txt\nw\n' | VISUAL="$work/fake-editor" "$bin/editor_probe" >/dev/null
VISUAL="$work/fake-editor" "$bin/editor_probe" >redirected.out
echo "OUTPUT_REDIRECTED=\$?"
echo DONE
sleep 30
EOS
start_session "bash $work/session.sh"

wait_for "FILENAME:"
t send-keys -t "$session" -- "-notes.txt" Enter
wait_for "AFTER:"
t send-keys -t "$session" "hello" Enter     # echo is back: the word shows as typed
wait_for "GOT hello"
wait_for "FIRST=0"
screen | grep -q "AFTER:hello" || { echo "the word after the editor was not echoed"; screen; fail=1; }

wait_for "FILENAME:"
t send-keys -t "$session" "+cmd" Enter
wait_for "EDITING"
t send-keys -t "$session" C-c               # ends the editor, not the program
wait_for "AFTER:"
t send-keys -t "$session" "again" Enter
wait_for "GOT again"
wait_for "SECOND=0"
screen | grep -q "AFTER:again" || { echo "the word after Ctrl-C was not echoed"; screen; fail=1; }

t send-keys -t "$session" "redirected.txt" Enter "w" Enter
wait_for "DONE"

check "editor arguments" "$(printf -- '--wait\n./-notes.txt\n./+cmd')" "$(cat "$work/args.log")"
check "terminal after the first editor" "$(cat "$work/before")" "$(cat "$work/after_first")"
check "terminal after Ctrl-C in the editor" "$(cat "$work/before")" "$(cat "$work/after_second")"
screen | grep -q "OUTPUT_REDIRECTED=0" || { echo "the probe with redirected output did not end normally"; screen; fail=1; }

# Each program's edit choice: typed KEYS (one word a line) open NAME in the
# editor; the program goes on to its end with status 0 and the terminal as it was.
edit_choice() {  # edit_choice PROGRAM NAME KEYS...
  local program=$1 name=$2
  shift 2
  runs=$((${runs:-0} + 1))
  session="edit-$program-$runs"
  : >"$work/args.log"
  start_session "cd $work; stty -g >$program.before; LOG=$work/args.log VISUAL=$work/fake-editor $bin/$program;
                 echo \$? >$program.status; stty -g >$program.after; echo FINISHED; sleep 30"
  for key in "$@"; do
    sleep 0.2
    t send-keys -t "$session" -- "$key" Enter
  done
  wait_for FINISHED
  check "$program: editor arguments" "$name" "$(cat "$work/args.log")"
  check "$program: exit status" 0 "$(cat "$work/$program.status")"
  check "$program: terminal at exit" "$(cat "$work/$program.before")" "$(cat "$work/$program.after")"
}
edit_choice bptrain bp.txt g bp.txt h
edit_choice moltrave ./-rules.txt 9 -rules.txt 0 y
edit_choice pelmaro image.txt h image.txt n
touch "$work/memory.mat"  # the matrix file is edited only when it exists
edit_choice pelmaro memory.mat i memory.mat n
exit $fail
