#!/usr/bin/env bash
# The Windows programs: cross-build them with MinGW-w64, check that they
# need no DLL the system lacks, and run the end-to-end table through them
# under Wine, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's wine64 puts its loader here; the wine package's /usr/bin/wine
# would want wine32 too, and says so on every program's standard error.
wine=/usr/lib/wine/wine64 server=/usr/lib/wine/wineserver
pkgs=()
command -v x86_64-w64-mingw32-g++ >/dev/null || pkgs+=(g++-mingw-w64-x86-64)
[ -x "$wine" ] || pkgs+=(wine64)
if [ ${#pkgs[@]} -gt 0 ]; then
	apt-get update -qq
	DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${pkgs[@]}" >/dev/null
fi

cmake --preset mingw >/dev/null
cmake --build --preset mingw >/dev/null
b=build/mingw
exes="$b/rootspace/rootspace.exe $b/rootcomma/rootcomma.exe $b/rootquiet/rootquiet.exe"

unset DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' WINEPREFIX
WINEPREFIX=$(mktemp -d)
trap '"$server" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# One server for every run, and its services started now: started by the
# first program, they would hold its pipes open and e2e.py would wait.
"$server" -p </dev/null >/dev/null 2>&1
"$wine" wineboot -i </dev/null >/dev/null 2>&1

pass=0 fail=0
for exe in $exes; do
	bad=
	for dll in $(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print tolower($3) }'); do
		[ -e "$WINEPREFIX/drive_c/windows/system32/$dll" ] || bad="$bad $dll"
	done
	if [ -z "$bad" ]; then pass=$((pass + 1)); else fail=$((fail + 1)); echo "FAIL $exe needs$bad"; fi
done

out=$(python3 tests/e2e.py --runner "$wine" $exes) || true
printf '%s\n' "$out" | cut -c1-300
set -- $(printf '%s\n' "$out" | sed -n 's/^e2e: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p') 0 1
pass=$((pass + $1)) fail=$((fail + $2))

echo "windows: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
