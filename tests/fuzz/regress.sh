#!/usr/bin/env bash
# regress.sh TARGET CORPUS: runs a fuzz target over every file of its seed
# corpus, then a short fuzzing run from a copy of it with a fixed seed, so
# that nothing is written into the repository. Folders are given by absolute
# names: some targets work in a scratch folder of their own.
set -e
target=$1
corpus=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
seeds=("$corpus"/*)
if [ ${#seeds[@]} -eq 0 ]; then
  echo "no seed corpus in $corpus" >&2
  exit 1
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$target" "${seeds[@]}"
mkdir "$work/corpus"
cp "${seeds[@]}" "$work/corpus/"
"$target" -seed=1 -runs=3000 -max_len=4096 -artifact_prefix="$work/" "$work/corpus"
