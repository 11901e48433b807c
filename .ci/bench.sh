#!/usr/bin/env bash
# The core's speed held: core_bench built by itself (Release, g++ and
# clang, with the fused path and without), pinned to one CPU, each mix
# against the textbook formula in the same process; fails, printing the
# figures, where a ratio is over its bound in bench/bounds.txt by more
# than the noise margin there. Arguments go to bench/speed.py check
# (--cpu N: the CPU to run on, by default the last one).
set -euo pipefail
cd "$(dirname "$0")/.."

pkgs=()
command -v cmake >/dev/null || pkgs+=(cmake)
command -v g++ >/dev/null || pkgs+=(g++)
command -v clang++ >/dev/null || pkgs+=(clang)
command -v python3 >/dev/null || pkgs+=(python3)
command -v taskset >/dev/null || pkgs+=(util-linux)
[ -e /usr/include/benchmark/benchmark.h ] || pkgs+=(libbenchmark-dev)
if [ ${#pkgs[@]} -gt 0 ]; then
	apt-get update -qq
	DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${pkgs[@]}" >/dev/null
fi

python3 bench/speed.py check "$@"
