#!/usr/bin/env bash
# interrupted_saves.sh BIN_DIR: a program ended by SIGTERM leaves its files
# whole. TALMERO's series is on the disk at the pause that follows it; the
# automatic save of KORVALE and BPTRAIN, every epoch of a 40-40-40-40 net,
# stopped at random moments, leaves the weights file whole and nothing beside it.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# Runs PROGRAM in FOLDER on DIALOGUE, its input kept open on descriptor 3
# (so that the program waits for more, not ends); its process id in $pid.
start() {  # start FOLDER PROGRAM DIALOGUE
  mkfifo "$1/.in"
  (cd "$1" && exec "$bin/$2" <.in >.stdout 2>.stderr) &
  pid=$!
  exec 3>"$1/.in"
  printf '%b' "$3" >&3
}

# TALMERO at the pause: five values of the periodic series with period 4.
run=$work/talmero
mkdir "$run"
start "$run" talmero '005\n004\np\n'
for _ in $(seq 100); do grep -q 'press any character' "$run/.stdout" 2>/dev/null && break; sleep 0.05; done
kill -TERM "$pid"
wait "$pid" 2>/dev/null
exec 3>&-
printf '0.500000\r\n0.896882\r\n0.738113\r\n0.487839\r\n0.646408\r\n' >"$run/want"
cmp -s "$run/want" "$run/period.lrn" || { echo "talmero ended at the pause left period.lrn: $(od -c "$run/period.lrn" | head -3)"; fail=1; }

# Whether a weights file of a 40-40-40-40 net is whole: the four sizes, the
# temperature line where the form has one, 120 rows of 41 values, CR LF ends.
whole_weights() {  # whole_weights FILE TEMPERATURE_LINES
  awk -v temperature="$2" '
    { if (substr($0, length($0)) != "\r") bad = 1; sub(/\r$/, ""); n++ }
    n <= 4 { if ($0 != "40") bad = 1; next }
    n == 5 && temperature { if (NF != 1) bad = 1; next }
    { if (NF != 41) bad = 1 }
    END { exit bad || n != 4 + temperature + 120 }' "$1"
}

printf '1\n' >"$work/data"
for program in korvale bptrain; do
  if [ $program = korvale ]; then
    dialogue='\na 40 40 40 40\nm y 1 auto.wts\ne 1 0.001 0.5 0 data y\n'
    temperature=1
  else
    dialogue='a 40 40 40 40\ne y 1 auto.wts\nb 1 0.001 0.5 0 data y\n'
    temperature=0
  fi
  for turn in $(seq 10); do
    run=$work/$program-$turn
    mkdir "$run"
    cp "$work/data" "$run/"
    start "$run" $program "$dialogue"
    for _ in $(seq 200); do [ -f "$run/auto.wts" ] && break; sleep 0.02; done
    sleep "0.$((RANDOM % 300))"
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null
    exec 3>&-
    if [ ! -f "$run/auto.wts" ]; then
      echo "$program was never seen saving"
      fail=1
    elif ! whole_weights "$run/auto.wts" $temperature; then
      echo "$program stopped at random left auto.wts cut: $(wc -lc <"$run/auto.wts")"
      fail=1
    fi
    left=$(cd "$run" && ls -A | grep -v -x -e .in -e .stdout -e .stderr -e data -e auto.wts)
    [ -z "$left" ] || { echo "$program stopped at random left beside its file: $left"; fail=1; }
  done
done
exit $fail
