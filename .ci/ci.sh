#!/usr/bin/env bash
# The README's test command: the ci workflow preset builds build/ci and
# runs every CTest test, the proofs with Gappa among them, and the
# guards with clang++ beside g++.
set -euo pipefail
cd "$(dirname "$0")/.."
. .ci/lib.sh

need cmake g++ clang++=clang python3 /usr/include/gtest/gtest.h=libgtest-dev groff=groff-base gappa pkg-config=pkgconf
cmake --workflow --preset ci
