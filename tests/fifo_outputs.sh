#!/usr/bin/env bash
# fifo_outputs.sh BIN_DIR: every file a program writes, named by a FIFO that
# no program reads, is a file that cannot be created: the program gives that
# file's message at once and goes on, where a plain open would wait for a
# reader for ever. A FIFO that is read is written as any file.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit=5
fail=0

# program | the FIFO's name | the dialogue | what standard output must show
cases=$(cat <<'TABLE'
korvale|ff|\na 2 1 1 1\nl\nff\nr\ny\n|   ERROR FILE CREATION\n
korvale|ff|\na 1 1 1 1\nm\ny\n1\nff\ne\n1\n0.001\n0.5\n1\ndata\nn\nn\nr\ny\n|   SAVE LEARNED\n   ERROR FILE CREATION\n
korvale|net.out|\na 1 1 1 1\nk\nn\nr\ny\n|   ERROR OPENING FILE NET.OUT\n
korvale|net.in|\na 1 1 1 1\nk\ny\n00\n0.5\nr\ny\n|    ERROR CREATING FILE\n
korvale|ff|\nc\n3\nff\n6\nr\ny\n|   FILEOUT:   ERROR OPENING FILE\n
korvale|ff|\nb\n1\ny y -2 2 y y\ndata ff\nr\ny\n|   ERROR OPENING OUTPUT FILE\n
korvale|distrib|\na 2 1 1 1\nb\n2\ndata\nr\ny\n|   ERROR OPENING FILE\n
korvale|ff|\na 1 1 1 1\no\nff\nr\ny\n|   OUTPUT FILENAME:   ERROR CREATING FILE\n
korvale|net.c|\na 1 1 1 1\np y net p\nr\ny\n|   ERROR CREATING NET FILE\n
korvale|net.h|\na 1 1 1 1\np y net p\nr\ny\n|   ERROR CREATING HEADER FILE\n
korvale|net.in|\na 1 1 1 1\np y net p\nr\ny\n|   ERROR CREATING INPUT FILE\n
korvale|net.out|\na 1 1 1 1\np y net p\nr\ny\n|   ERROR CREATING OUTPUT FILE\n
moltrave|ff|5\nff\n0\ny\n|   FILEOUT:   ERROR CREATING FILE\n
moltrave|fuzzy.out|3\nn\n0\ny\n|   ERROR CREATING <FUZZY.OUT>\n
moltrave|fuzzy.in|3\ny\n00\n00\n0.5\n0\ny\n|    ERROR CREATING FILE\n
moltrave|ff.c|4\nyes\nff\np\n0\ny\n|   ERROR CREATING FILE\n
moltrave|ff.in|4\nyes\nff\np\n0\ny\n|   ERROR CREATING FILE\n
moltrave|ff.out|4\nyes\nff\np\n0\ny\n|   ERROR CREATING FILE\n
bptrain|ff|a\n2\n1\n2\n2\nd\nff\nh\n|   ERROR FILE CREATION\n
bptrain|ff|a\n1\n1\n1\n1\ne\ny\n1\nff\nb\n1\n0.001\n0.5\n1\ndata\nn\nn\nh\n|   SAVE LEARNED\n   ERROR FILE CREATION\n
bptrain|net.out|a\n1\n1\n1\n1\nc\nh\n|   ERROR OPENING FILE NET.OUT\n
talmero|period.lrn|005\n004\np\ne\n|SCELTA:(p)=PERIODICA\n
pelmaro|ff|e 1 1 1 1\ng ff\nn\n|NOME FILE OUTPUT:ERRORE CREAZIONE FILE\n
pelmaro|ff|l ff\nn\n|NOME FILE OUTPUT:NON POSSO CREARE IL FILE\n
TABLE
)

while IFS='|' read -r program fifo dialogue shown; do
  run=$work/run
  rm -rf "$run" && mkdir "$run"
  # What the dialogues read on their way to the writer.
  printf '0.5 1\n' >"$run/data"
  printf '0.5\n' >"$run/net.in"
  printf '1\n0.5\n&\n' >"$run/fuzzy.in"
  rm -f "$run/$fifo"
  mkfifo "$run/$fifo"
  printf '%b' "$dialogue" >"$run/.input"
  (cd "$run" && timeout "$limit" "$bin/$program" <.input >.stdout 2>/dev/null)
  status=$?
  printf '%b' "$shown" >"$run/.shown"
  if [ "$status" = 124 ]; then
    echo "$program waited on the FIFO $fifo (still running after ${limit}s)"
    fail=1
  elif [[ "$(<"$run/.stdout")" != *"$(<"$run/.shown")"* ]]; then
    echo "$program with the FIFO $fifo (status $status) did not show: $shown"
    fail=1
  fi
done <<<"$cases"

# A FIFO with a reader: the rules of the start state, 5003 lines of 0, go through it.
run=$work/read
mkdir "$run"
mkfifo "$run/ff"
cat "$run/ff" >"$run/got" &
reader=$!
(cd "$run" && printf '5\nff\n0\ny\n' | timeout "$limit" "$bin/moltrave" >/dev/null 2>&1)
wait $reader
for _ in $(seq 5003); do printf '0\r\n'; done >"$run/want"
cmp -s "$run/want" "$run/got" || { echo "the rules written into a FIFO that is read differ"; fail=1; }
exit $fail
