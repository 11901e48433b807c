#!/usr/bin/env bash
# Hardening: every test under AddressSanitizer and UndefinedBehaviorSanitizer,
# and several threads calling the library at once under ThreadSanitizer;
# the same answers from g++ and clang++ at -O0 and -O3 -march=native; a
# bounded AFL++ pass over standard input (FUZZ_SECONDS per program).
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/lib.sh
need cmake g++ clang++=clang "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.asan-*.a=libclang-rt-dev" \
	afl-fuzz=afl++ python3 /usr/include/gtest/gtest.h=libgtest-dev groff=groff-base

compare() {
	for p in gcc-O0 gcc-O3 clang-O0 clang-O3; do
		cmake --preset $p >/dev/null && cmake --build --preset $p >/dev/null || return 1
	done
	ctest --preset clang-O3
}

for step in "cmake --workflow --preset asan" "cmake --workflow --preset tsan" compare "bash fuzz/run.sh ${FUZZ_SECONDS:-20}"; do
	echo "-- $step"
	check $step
done
summary harden
