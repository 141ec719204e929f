#!/usr/bin/env bash
# The pager puts four blanks before every line of a help file: on an 80-column
# terminal a line of more than 76 characters wraps, and a page takes more rows
# than it counts.
set -u
status=0
for file in "$@"; do
  awk -v name="$file" '{ sub(/\r$/, "") } length($0) > 76 { print name ":" NR ": " length($0) " characters"; bad = 1 }
                       END { exit bad }' "$file" || status=1
done
exit $status
