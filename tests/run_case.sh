#!/usr/bin/env bash
# Runs one transcript case: the program in a fresh folder holding the case's
# fixtures, standard input from `input`, then compares standard output with
# `expected`, the exit status with `status` (0 when absent), the error output
# with `expected_stderr` (empty when absent), and every file under `written/`
# with the file of that name the program left behind.
set -u
program=$1
case_dir=$2
limit=${CASE_TIME_LIMIT:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$case_dir"/* "$case_dir"/.[!.]*; do
  [ -e "$f" ] || continue
  case $(basename "$f") in
    input|expected|status|expected_stderr|written) ;;
    *) cp -r "$f" "$work/" ;;
  esac
done

input=/dev/null
[ -f "$case_dir/input" ] && input="$case_dir/input"
(cd "$work" && timeout "$limit" "$program" <"$input" >"$work/.stdout" 2>"$work/.stderr")
status=$?
failed=0

want_status=0
[ -f "$case_dir/status" ] && want_status=$(tr -d ' \r\n' <"$case_dir/status")
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  [ "$status" = 124 ] && echo "(the program did not finish within ${limit}s)"
  failed=1
fi

compare() {  # compare EXPECTED ACTUAL LABEL
  if ! cmp -s "$1" "$2"; then
    echo "--- $3 differs (expected / actual):"
    diff -a -u "$1" "$2" | head -60
    failed=1
  fi
}

compare "$case_dir/expected" "$work/.stdout" "standard output"
# No case prints to the error output unless it says what: a sanitizer report
# always fails the case, whatever the exit status.
if [ -f "$case_dir/expected_stderr" ]; then
  compare "$case_dir/expected_stderr" "$work/.stderr" "error output"
elif [ -s "$work/.stderr" ]; then
  echo "--- unexpected error output:"
  head -60 "$work/.stderr"
  failed=1
fi
if [ -d "$case_dir/written" ]; then
  for f in "$case_dir"/written/*; do
    name=$(basename "$f")
    if [ ! -f "$work/$name" ]; then
      echo "--- file $name was not written"
      failed=1
    else
      compare "$f" "$work/$name" "file $name"
    fi
  done
fi
exit $failed
