#!/usr/bin/env bash
# The other processors Debian releases for: each cross-<arch> preset
# (arm64, armhf, i386, ppc64el, s390x, riscv64, or those named as
# arguments) configured, built with Debian's cross g++ and tested under
# qemu-user, all at once: the unit tests, the core against the exact
# reference, the end-to-end table and the core built without our flags.
# Each one's log is build/cross-<arch>.log; its times are printed.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A triple=([arm64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf [i386]=i686-linux-gnu
	[ppc64el]=powerpc64le-linux-gnu [s390x]=s390x-linux-gnu [riscv64]=riscv64-linux-gnu)
declare -A qemu=([arm64]=aarch64 [armhf]=arm [i386]=i386 [ppc64el]=ppc64le [s390x]=s390x [riscv64]=riscv64)
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf i386 ppc64el s390x riscv64)

. .ci/lib.sh
tools=(cmake python3 groff=groff-base /usr/src/googletest/googletest/CMakeLists.txt=googletest)
for a in "${arches[@]}"; do
	[ -n "${triple[$a]:-}" ] || { echo "cross: no preset cross-$a"; exit 1; }
	tools+=("${triple[$a]}-g++=g++-${triple[$a]}" "qemu-${qemu[$a]}=qemu-user")
done
need "${tools[@]}"

# configure, build and test one preset; its log, and the seconds each took
one() {
	local a=$1 log=build/cross-$1.log t0 t1 t2
	t0=$(date +%s)
	cmake --preset "cross-$a" >"$log" 2>&1 && cmake --build --preset "cross-$a" >>"$log" 2>&1 || return 1
	t1=$(date +%s)
	ctest --preset "cross-$a" >>"$log" 2>&1 || true
	t2=$(date +%s)
	echo "$((t1 - t0)) $((t2 - t1))" >"build/cross-$a.time"
}

mkdir -p build
start=$(date +%s)
for a in "${arches[@]}"; do
	rm -f "build/cross-$a.time"
	one "$a" &
done
wait
pass=0 fail=0
for a in "${arches[@]}"; do
	log=build/cross-$a.log
	if [ ! -e "build/cross-$a.time" ]; then
		tail -30 "$log"
		echo "FAIL cross-$a: not built"
		fail=$((fail + 1))
		continue
	fi
	read -r built tested <"build/cross-$a.time"
	set -- $(sed -n 's/^.* tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$log") 1 1
	[ "$1" -eq 0 ] || grep -E -A2 '^(FAIL|[0-9]+: FAIL)|Failed|^The following' "$log" | head -60
	echo "cross-$a: built in ${built} s, tested in ${tested} s: $(($2 - $1)) passed, $1 failed"
	pass=$((pass + $2 - $1)) fail=$((fail + $1))
done
echo "cross: all in $(($(date +%s) - start)) s"
echo "cross: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
