#!/usr/bin/env bash
# The transcript runner itself: a case passes only when standard output, the
# exit status and the error output are as expected; unexpected error output
# (a sanitizer report) fails it even when everything else matches.
set -u
runner=$(dirname "$0")/run_case.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/program" <<'EOS'
#!/bin/sh
read word
echo "got $word"
[ "$word" = warn ] && echo "report" >&2
exit 0
EOS
chmod +x "$work/program"

fail=0
expect() {  # expect PASS|FAIL NAME INPUT EXPECTED [EXPECTED_STDERR]
  local dir="$work/$2"
  mkdir -p "$dir"
  printf '%s\n' "$3" >"$dir/input"
  printf '%s\n' "$4" >"$dir/expected"
  [ $# -ge 5 ] && printf '%s\n' "$5" >"$dir/expected_stderr"
  if bash "$runner" "$work/program" "$dir" >/dev/null; then got=PASS; else got=FAIL; fi
  [ "$got" = "$1" ] || { echo "case $2: $got, expected $1"; fail=1; }
}
expect PASS quiet hello "got hello"
expect FAIL wrong_output hello "got other"
expect FAIL unexpected_stderr warn "got warn"
expect PASS expected_stderr warn "got warn" "report"
expect FAIL other_stderr warn "got warn" "something else"
exit $fail
