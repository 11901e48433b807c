#!/usr/bin/env bash
# The core on x86-64 processors with and without fma, under qemu-user's
# models of them: Nehalem (no AVX), SandyBridge (AVX, no FMA) and Haswell
# (both).  The core takes its fused variant where CPUID reports FMA, AVX
# and OSXSAVE and XCR0 the AVX state, which this machine does, and else
# the split one.  Two builds: the glibc one (build/cpus-glibc: Release,
# warnings are errors, as the ci preset has it) and the portable one,
# static on musl (the portable preset, with the tests' programs, in
# build/cpus-musl: all but consumer_cpp, as musl-gcc has no C++ headers).
# Under each model, in each build: the core against the exact reference
# in its default variant, split, fused, and upward; the two variants
# alike; the library's consumers; and a probe of the build's library,
# sqeq_fused() beside the CPUID bits, which must be the model's, and the
# answer that they call for (0, 0, 1), which catches a wrong choice even
# where no instruction faults.  All six at once; each one's log is
# build/cpus-BUILD/MODEL.log.
set -euo pipefail
cd "$(dirname "$0")/.."
# a program that faults under qemu leaves no core file in the tree
ulimit -c 0

. .ci/lib.sh
need cmake g++ python3 musl-gcc=musl-tools qemu-x86_64=qemu-user /usr/include/gtest/gtest.h=libgtest-dev

models=(Nehalem SandyBridge Haswell)
# what each model reports: sqeq_fused(), then CPUID's FMA, AVX and
# OSXSAVE, and XCR0's SSE and AVX state
declare -A fused=([Nehalem]=0 [SandyBridge]=0 [Haswell]=1)
declare -A bits=([Nehalem]="0 0 0 0" [SandyBridge]="0 1 1 1" [Haswell]="1 1 1 1")
builds=(glibc musl)
# the probe's compiler and its link, as each build's programs have them
declare -A cxx=([glibc]=g++ [musl]="musl-gcc -static")
declare -A consumers=([glibc]="consumer_c consumer_cpp" [musl]=consumer_c)

# configure and build one, with the probe beside its programs
build() {
	local b=$1 dir=build/cpus-$1 log=build/cpus-$1.log
	case $b in
	glibc) cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSQEQ_WERROR=ON -DCMAKE_CXX_COMPILER=g++ \
		-DCMAKE_C_COMPILER=gcc >"$log" 2>&1 ;;
	musl) cmake --preset portable -B "$dir" -DBUILD_TESTING=ON >"$log" 2>&1 ;;
	esac || return 1
	cmake --build "$dir" --target sqeq roots_dump variants ${consumers[$b]} >>"$log" 2>&1 || return 1
	cat >"$dir/fused.cpp" <<'EOF'
// Written by .ci/cpus.sh: sqeq_fused(), then the CPUID bits it goes by.
#include <cpuid.h>
#include <stdio.h>

#include "core.h"

int main()
{
	unsigned a, b, c = 0, d, lo = 0, hi;

	__get_cpuid(1, &a, &b, &c, &d);
	if (c & bit_OSXSAVE)
		__asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
	printf("%d %d %d %d %d\n", sqeq_fused(), !!(c & bit_FMA), !!(c & bit_AVX), !!(c & bit_OSXSAVE), (lo & 6) == 6);
	return 0;
}
EOF
	${cxx[$b]} -std=c++17 -O2 -fno-exceptions -fno-rtti -Isqeq "$dir/fused.cpp" "$dir/libsqeq.a" -lm \
		-o "$dir/fused" >>"$log" 2>&1
}

# is WHAT GOT WANT: the probe's answer is the one wanted under model $m
is() {
	[ "$2" = "$3" ] || { echo "$1 under $m: $2, not $3"; return 1; }
}

# the checks of one build under one model, counted on their own; the
# log ends in "cpus-BUILD-MODEL: P passed, F failed"
one() {
	local b=$1 m=$2 dir=build/cpus-$1 run="qemu-x86_64 -cpu $2" v c got t0
	t0=$(date +%s)
	exec >"$dir/$m.log" 2>&1
	pass=0 fail=0
	got=$($run "$dir/fused" 2>/dev/null) || got="status $?"
	set -- $got
	echo "probe: sqeq_fused ${1:-?}, CPUID fma ${2:-?} avx ${3:-?} osxsave ${4:-?}, XCR0 AVX state ${5:-?}"
	check is "CPUID fma avx osxsave and XCR0's AVX state" "${got#* }" "${bits[$m]}"
	check is sqeq_fused "${1:-}" "${fused[$m]}"
	for v in "" "--variant split" "--variant fused" "--round upward"; do
		check python3 tests/core_exact.py --runner "$run" "$dir/bench/roots_dump" --count 200 $v
	done
	check $run "$dir/tests/variants" 100000
	for c in ${consumers[$b]}; do
		check python3 tests/library.py check --runner "$run" "$dir/tests/$c"
	done
	echo "time: $(($(date +%s) - t0)) s"
	summary "cpus-$b-$m"
}

mkdir -p build
start=$(date +%s)
for b in "${builds[@]}"; do
	build "$b" || { tail -30 "build/cpus-$b.log"; echo "cpus: $b not built"; exit 1; }
done
for b in "${builds[@]}"; do
	for m in "${models[@]}"; do
		one "$b" "$m" &
	done
done
wait
pass=0 fail=0
for b in "${builds[@]}"; do
	for m in "${models[@]}"; do
		log=$(grep -v "^qemu-x86_64: warning: TCG doesn't support requested feature" "build/cpus-$b/$m.log")
		p=$pass f=$fail
		counted "cpus-$b-$m" "$log"
		[ "$fail" -eq "$f" ] || printf '%s\n' "$log" | grep -Ev ': [0-9]+ passed, 0 failed$' | head -60
		echo "cpus-$b $m: $(sed -n 's/^probe: //p' <<<"$log"); $((pass - p)) passed, $((fail - f)) failed in" \
			"$(sed -n 's/^time: //p' <<<"$log")"
	done
done
echo "cpus: all in $(($(date +%s) - start)) s"
summary cpus
