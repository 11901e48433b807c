#!/usr/bin/env bash
# A bounded AFL++ pass over standard input of each program, then every
# input it kept replayed through the sanitizer build and checked for shape.
# usage: fuzz/run.sh [SECONDS]	(per program, default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}

for p in fuzz asan; do
	cmake --preset $p >/dev/null
	cmake --build build/$p --target programs >/dev/null
done
mapfile -t progs <build/fuzz/editions.txt

export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
out=build/fuzz/out
rm -rf $out
mkdir -p $out
cp -r fuzz/corpus $out/seeds    # afl-fuzz links its inputs into the queue
# the words, and the quiet edition's tolerance as the core has it
{ cat fuzz/numbers.dict; echo "\"$(python3 tests/core_h.py quiet_tolerance)\""; } >$out/numbers.dict
crashes=0
for p in "${progs[@]}"; do
	env -u ASAN_OPTIONS -u UBSAN_OPTIONS afl-fuzz -V "$secs" -t 500 -x $out/numbers.dict \
		-i $out/seeds -o $out/$p -- build/fuzz/$p/$p >$out/$p.log 2>&1 ||
		{ tail -20 $out/$p.log; exit 1; }
	d=$out/$p/default
	echo "$p: $(grep -E '^execs_done|^corpus_count' $d/fuzzer_stats | tr -s ' \n' ' ')"
	for f in $d/crashes/id*; do
		[ -e "$f" ] || continue
		crashes=$((crashes + 1))
		echo "crash: $f"
	done
done
python3 fuzz/check.py build/asan fuzz/corpus $out/*/default/queue $out/*/default/crashes $out/*/default/hangs
[ $crashes -eq 0 ]
