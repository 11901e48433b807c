#!/usr/bin/env bash
# The core's speed held: core_bench built by itself (Release, g++ and
# clang, with the fused path and without), pinned to one CPU, each mix
# against the textbook formula in the same process; fails, printing the
# figures, where a ratio is over its bound in bench/bounds.txt by more
# than the noise margin there. Arguments go to bench/speed.py check
# (--cpu N: the CPU to run on, by default the last one).
set -euo pipefail
cd "$(dirname "$0")/.."
. .ci/lib.sh

need cmake g++ clang++=clang python3 taskset=util-linux /usr/include/benchmark/benchmark.h=libbenchmark-dev
python3 bench/speed.py check "$@"
