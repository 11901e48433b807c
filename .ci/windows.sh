#!/usr/bin/env bash
# The Windows programs as shipped: cross-build them with MinGW-w64 and
# pack the .zip, unpack it, check its files and that the programs need no
# DLL the system lacks, and run the end-to-end table through them under
# Wine, without a display; then the same answers as the native build.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's wine64 puts its loader here; the wine package's /usr/bin/wine
# would want wine32 too, and says so on every program's standard error.
wine=/usr/lib/wine/wine64 server=/usr/lib/wine/wineserver
. .ci/lib.sh
need cmake python3 x86_64-w64-mingw32-g++=g++-mingw-w64-x86-64 groff=groff-base "$wine=wine64"

rm -f build/packages/*.zip
mkdir -p build/packages
cmake --workflow --preset windows >build/packages/windows.log 2>&1 ||
	{ tail -30 build/packages/windows.log; exit 1; }
zip=$(echo build/packages/*.zip)
name=$(basename "$zip" .zip)

# Everything Wine makes goes in here: the prefix, and the server's folder,
# which it would make in /tmp.
scratch=$(mktemp -d)
trap '{ "$server" -k && "$server" -w; } 2>/dev/null || true; rm -rf "$scratch"' EXIT
unset DISPLAY XDG_RUNTIME_DIR
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' WINEPREFIX=$scratch/prefix TMPDIR=$scratch/tmp
mkdir "$TMPDIR" "$WINEPREFIX"
python3 -m zipfile -e "$zip" "$scratch/zip"
d=$scratch/zip/$name
names=$(editions build/mingw)
exes=$(at "$d" .exe)

# The programs beside the texts in CRLF, for Notepad: the Windows README,
# the licence, the man pages as plain text.
files() {
	local want="./$name/LICENSE.txt ./$name/README.txt ./$name/sqeq_solve.txt" p
	want="$want ./$name/include/sqeq.h ./$name/lib/libsqeq.a ./$name/lib/pkgconfig/sqeq.pc"
	want="$want $(printf " ./$name/lib/cmake/sqeq/%s.cmake" sqeqConfig sqeqConfigVersion sqeqTargets sqeqTargets-release)"
	for p in $names; do
		want="$want ./$name/$p.exe ./$name/$p.txt"
	done
	[ "$(cd "$scratch/zip" && find . -type f | LC_ALL=C sort)" = "$(printf '%s\n' $want | LC_ALL=C sort)" ]
}
crlf() {
	python3 -c 'import sys; t = open(sys.argv[1], "rb").read(); sys.exit(t.count(b"\n") != t.count(b"\r\n") or not t.endswith(b"\r\n"))' "$1"
}
# A page as groff renders it for a terminal, without its overstrikes
# and escapes.
page() {
	local p=$1 up
	up=$(echo "$p" | tr a-z A-Z)
	head -1 "$d/$p.txt" | grep -q "^$up(1) " && grep -q "^NAME" "$d/$p.txt" &&
		! grep -q "$(printf '[\b\033]')" "$d/$p.txt"
}
check files
# stripped by the target's strip, whatever an older build/mingw had cached
strip() {
	grep -qx 'CMAKE_STRIP:FILEPATH=.*/x86_64-w64-mingw32-strip' build/mingw/CMakeCache.txt
}
check strip
for t in README LICENSE sqeq_solve $names; do
	check crlf "$d/$t.txt"
done
for p in $names; do
	check page $p
done
readme() {
	tr -d '\r' <"$d/README.txt" | cmp -s - packaging/README-windows.txt
}
check readme

# One server for every run, and its services started now: started by the
# first program, they would hold its pipes open and e2e.py would wait.
"$server" -p </dev/null >/dev/null 2>&1
"$wine" wineboot -i </dev/null >/dev/null 2>&1

dlls() {
	local dll bad=
	for dll in $(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }'); do
		[ -e "$WINEPREFIX/drive_c/windows/system32/$dll" ] || bad="$bad $dll"
	done
	[ -z "$bad" ] || { echo "$1 needs$bad"; return 1; }
}
for exe in $exes; do
	check dlls "$exe"
done

out=$(python3 tests/e2e.py --runner "$wine" $exes) || true
printf '%s\n' "$out" | cut -c1-300
counted e2e "$out"

# A program of the user's, built by MinGW-w64 against the zip's header
# and static library as README.txt says (and C99's printf and scanf, for
# the hexadecimal numbers it trades in), answers as the exact reference.
linked() {
	x86_64-w64-mingw32-gcc -D__USE_MINGW_ANSI_STDIO=1 tests/consumer/solve.c -I"$d/include" -L"$d/lib" -lsqeq \
		-o "$scratch/solve.exe" && python3 tests/library.py check --runner "$wine" "$scratch/solve.exe"
}
check linked

# The same answers as the native build on compare.py's table: the
# end-to-end inputs, the property test's equations, random spellings and
# near-double roots.
cmake --preset ci >/dev/null
cmake --build --preset ci --target programs >/dev/null
out=$(python3 tests/compare.py build/ci --windows "$wine" "$d") || true
printf '%s\n' "$out" | cut -c1-300 | tail -20
counted compare "$out"

summary windows
