#!/usr/bin/env bash
# Wall time and peak memory of one rootspace run fed one equation,
# against bench/minimal doing the same in C.
#	bench/whole_run.sh BUILD_DIR
set -euo pipefail
b=${1:?usage: whole_run.sh BUILD_DIR}
in=$(mktemp)
trap 'rm -f "$in"' EXIT
echo '1 -3 2' >"$in"
for p in rootspace/rootspace bench/minimal; do
	if ldd "$b/$p" | grep -q libstdc++; then echo "$p loads libstdc++"; fi
done
hyperfine -w 200 -r 3000 "$b/rootspace/rootspace < $in" "$b/bench/minimal < $in"
for p in rootspace/rootspace bench/minimal; do
	for i in 1 2 3 4 5 6 7 8 9; do
		/usr/bin/time -f %M "$b/$p" <"$in" 2>&1 >/dev/null
	done | sort -n | sed -n "5s|.*|$p: peak RSS & KiB (median of 9)|p"
done
