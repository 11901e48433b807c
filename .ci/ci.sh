#!/usr/bin/env bash
# The README's test command: the ci workflow preset builds build/ci and
# runs every CTest test, the proofs with Gappa among them.
set -euo pipefail
cd "$(dirname "$0")/.."
. .ci/lib.sh

need cmake g++ python3 /usr/include/gtest/gtest.h=libgtest-dev groff=groff-base gappa pkg-config=pkgconf
cmake --workflow --preset ci
