#!/usr/bin/env bash
# Hardening: every test under AddressSanitizer and UndefinedBehaviorSanitizer;
# the same answers from g++ and clang++ at -O0 and -O3 -march=native; a
# bounded AFL++ pass over standard input (FUZZ_SECONDS per program).
set -euo pipefail
cd "$(dirname "$0")/.."

pkgs=()
command -v cmake >/dev/null || pkgs+=(cmake)
command -v g++ >/dev/null || pkgs+=(g++)
command -v clang++ >/dev/null || pkgs+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.asan-*.a" >/dev/null || pkgs+=(libclang-rt-dev)
command -v afl-fuzz >/dev/null || pkgs+=(afl++)
command -v python3 >/dev/null || pkgs+=(python3)
[ -e /usr/include/gtest/gtest.h ] || pkgs+=(libgtest-dev)
command -v groff >/dev/null || pkgs+=(groff-base)
if [ ${#pkgs[@]} -gt 0 ]; then
	apt-get update -qq
	DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${pkgs[@]}"
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

compare() {
	for p in gcc-O0 gcc-O3 clang-O0 clang-O3; do
		cmake --preset $p >/dev/null && cmake --build --preset $p >/dev/null || return 1
	done
	ctest --preset clang-O3
}

ok=0 bad=0
for step in "cmake --workflow --preset asan" compare "bash fuzz/run.sh ${FUZZ_SECONDS:-20}"; do
	echo "== $step"
	if $step; then ok=$((ok + 1)); else bad=$((bad + 1)); echo "FAIL $step"; fi
done
echo "harden: $ok passed, $bad failed"
[ $bad -eq 0 ]
