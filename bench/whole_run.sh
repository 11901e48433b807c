#!/usr/bin/env bash
# One whole rootspace run fed one equation, against bench/minimal doing
# the same in C: the libraries each loads (ldd), instructions executed
# (valgrind's callgrind: the same count every run), peak RSS
# (/usr/bin/time, median of 51: one run's moves by tens of KiB).  A run
# takes about a millisecond, too short for wall time to say much.  The
# counts hold for one environment: each variable in it costs the start
# of either program some hundreds of instructions.
#	bench/whole_run.sh BUILD_DIR	(build/ci, build/release, build/portable)
set -euo pipefail
b=${1:?usage: whole_run.sh BUILD_DIR}
progs="rootspace/rootspace bench/minimal"
for tool in valgrind /usr/bin/time; do
	command -v $tool >/dev/null || { echo "whole_run.sh: $tool is missing (Debian: valgrind, time)" >&2; exit 1; }
done
in=$(mktemp)
trap 'rm -f "$in"' EXIT
echo '1 -3 2' >"$in"

for p in $progs; do
	libs=$(ldd "$b/$p" 2>/dev/null | awk '$1 !~ /vdso/ { print $1 }' | tr '\n' ' ') || libs="nothing, statically linked"
	echo "$p loads: $libs"
done
set -- $(for p in $progs; do
	valgrind --tool=callgrind --callgrind-out-file=/dev/null "$b/$p" <"$in" 2>&1 >/dev/null |
		sed -n 's/.*Collected : //p'
done)
echo "instructions: rootspace $1, minimal $2, ratio $(awk "BEGIN { printf \"%.4f\", $1 / $2 }"), difference $(($1 - $2))"
set -- $(for p in $progs; do
	for i in $(seq 51); do
		/usr/bin/time -f %M "$b/$p" <"$in" 2>&1 >/dev/null
	done | sort -n | sed -n 26p
done)
echo "peak RSS (KiB, median of 51): rootspace $1, minimal $2, ratio $(awk "BEGIN { printf \"%.4f\", $1 / $2 }")"
