#!/usr/bin/env bash
# A session whose standard output is lost (a full disk behind a redirection)
# does not end with status 0; one whose output is written does.
set -u
program=$1
fail=0
status_with() {  # status_with OUTPUT INPUT
  printf '%b' "$2" | "$program" >"$1" 2>/dev/null
  echo $?
}
[ "$(status_with /dev/null '\nr\ny\n')" = 0 ] || { echo "a written session did not end with 0"; fail=1; }
[ "$(status_with /dev/full '\nr\ny\n')" = 2 ] || { echo "a lost session did not end with 2"; fail=1; }
[ "$(status_with /dev/full '\n')" = 1 ] || { echo "end of input with lost output did not end with 1"; fail=1; }
exit $fail
