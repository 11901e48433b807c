#!/usr/bin/env bash
# One whole rootspace run fed one equation, against bench/minimal doing
# the same in C and bench/floor, which only writes the same bytes, reads
# and exits by raw system calls: the libraries each loads (ldd),
# instructions executed (valgrind's callgrind: the same count every
# run), peak RSS (/usr/bin/time, median of 51: one run's moves by tens
# of KiB), and the wall time of ROUNDS rounds (default 5) of 2,000 runs
# of each, the three taking turns run by run (bench/runs).  The counts
# hold for one environment: each variable in it costs the start of
# either C program some hundreds of instructions (env -i: none).  Each
# program runs by a link of a one-letter name in one folder, as the C
# library's start reads its path (for the program's name) letter by
# letter.
#	bench/whole_run.sh BUILD_DIR [ROUNDS]	(build/ci, build/release, build/portable)
set -euo pipefail
b=${1:?usage: whole_run.sh BUILD_DIR [ROUNDS]} rounds=${2:-5}
progs="rootspace/rootspace bench/minimal bench/floor"
for tool in valgrind /usr/bin/time; do
	command -v $tool >/dev/null || { echo "whole_run.sh: $tool is missing (Debian: valgrind, time)" >&2; exit 1; }
done
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
in=$t/in
echo '1 -3 2' >"$in"
b=$(cd "$b" && pwd)
ln -s "$b/rootspace/rootspace" "$t/r"
ln -s "$b/bench/minimal" "$t/m"
ln -s "$b/bench/floor" "$t/f"
links="$t/r $t/m $t/f"
ratio() {
	awk "BEGIN { printf \"%.4f\", $1 / $2 }"
}

for p in $progs; do
	libs=$(ldd "$b/$p" 2>/dev/null | awk '$1 !~ /vdso/ { print $1 }' | tr '\n' ' ') || libs="nothing, statically linked"
	echo "$p loads: $libs"
done
set -- $(for p in $links; do
	valgrind --tool=callgrind --callgrind-out-file=/dev/null "$p" <"$in" 2>&1 >/dev/null |
		sed -n 's/.*Collected : //p'
done)
echo "instructions: rootspace $1, minimal $2, floor $3; ratio $(ratio $1 $2), difference $(($1 - $2))"
set -- $(for p in $links; do
	for i in $(seq 51); do
		/usr/bin/time -f %M "$p" <"$in" 2>&1 >/dev/null
	done | sort -n | sed -n 26p
done)
echo "peak RSS (KiB, median of 51): rootspace $1, minimal $2, floor $3; ratio $(ratio $1 $2)"
for r in $(seq "$rounds"); do
	"$b/bench/runs" 2000 "$in" $links
done | awk '{ print; for (i = 1; i <= 3; i++) { lo[i] = NR == 1 || $i < lo[i] ? $i : lo[i]; hi[i] = $i > hi[i] ? $i : hi[i] }
	r = $1 / $3; rlo = NR == 1 || r < rlo ? r : rlo; rhi = r > rhi ? r : rhi
	m = $1 / $2; mlo = NR == 1 || m < mlo ? m : mlo; mhi = m > mhi ? m : mhi }
	END { printf "2,000 runs, s, %d rounds: rootspace %.3f-%.3f, minimal %.3f-%.3f, floor %.3f-%.3f; rootspace/floor %.2f-%.2f, rootspace/minimal %.2f-%.2f\n",
		NR, lo[1], hi[1], lo[2], hi[2], lo[3], hi[3], rlo, rhi, mlo, mhi }'
