#!/usr/bin/env bash
# long_input_line.sh BIN_DIR: input that brings a line far longer than any
# answer. Of such a line only its start answers and the rest is passed over as
# it comes: a case's answers followed by megabytes of blanks without a line end
# give the case's own transcript and status, and every program reading
# /dev/zero keeps the memory it had.
set -u
bin=$1
cases=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

head -c $((8 << 20)) /dev/zero | tr '\0' ' ' >"$work/blanks"
for c in korvale/eof_at_menu moltrave/eof_at_menu bptrain/eof_at_menu talmero/eof_at_menu pelmaro/eof_at_menu \
         somap/eof_at_size_prompt; do
  program=${c%%/*}
  case_dir=$cases/$c
  run=$work/run
  rm -rf "$run" && mkdir "$run"
  cat "$case_dir/input" "$work/blanks" >"$run/.input"
  (cd "$run" && timeout 60 "$bin/$program" <.input >.stdout 2>/dev/null)
  status=$?
  want=0
  [ -f "$case_dir/status" ] && want=$(tr -d ' \r\n' <"$case_dir/status")
  [ "$status" = "$want" ] || { echo "$c with a long last line: status $status, expected $want"; fail=1; }
  cmp -s "$case_dir/expected" "$run/.stdout" || { echo "$c with a long last line: other output"; fail=1; }
done

# The peak memory of a process, in kB.
peak() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
declare -A pids before
for program in korvale moltrave bptrain talmero pelmaro somap; do
  (cd "$work" && exec "$bin/$program" </dev/zero >/dev/null 2>&1) &
  pids[$program]=$!
done
sleep 0.5
for program in "${!pids[@]}"; do before[$program]=$(peak ${pids[$program]}); done
sleep 1.5
for program in "${!pids[@]}"; do
  pid=${pids[$program]}
  after=$(peak $pid)
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  if [ -z "${before[$program]}" ] || [ -z "$after" ]; then
    echo "$program ended on /dev/zero, which never ends"
    fail=1
  elif [ $((after - before[$program])) -gt 8192 ]; then
    echo "$program on /dev/zero grew from ${before[$program]} kB to $after kB"
    fail=1
  fi
done
exit $fail
