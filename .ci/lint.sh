#!/usr/bin/env bash
# The house style and the static checks: clang-format (.clang-format)
# must change nothing, clang-tidy (.clang-tidy) must warn about nothing,
# both of the version of the installed clang.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/lib.sh
# gappa: the ci preset checks the proofs; clang-tidy sees every source
# only if the tests and benchmarks configure
need cmake g++ clang++=clang gappa /usr/include/gtest/gtest.h=libgtest-dev \
	/usr/include/benchmark/benchmark.h=libbenchmark-dev
v=$(clang++ -dumpversion | cut -d. -f1)
need clang-format-$v clang-tidy-$v

# The project's sources: those git knows, or in a tree without git (an
# unpacked source archive) those beside the build folders.
sources() {
	if [ -e .git ]; then
		git ls-files '*.c' '*.cpp' '*.h'
	else
		find . -path ./build -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print |
			sed "s|^\./||" | LC_ALL=C sort
	fi
}
srcs=$(sources)
units=$(printf '%s\n' $srcs | grep -v '\.h$')
[ -n "$units" ] || { echo "lint: no sources found"; exit 1; }
check clang-format-$v --dry-run -Werror $srcs

# The compile commands of the CI build (configured again, if the ci
# stage has, in no time).
mkdir -p build
cmake --preset ci >build/lint.log 2>&1 || { cat build/lint.log; exit 1; }
for f in $units; do
	grep -qF "\"file\": \"$(pwd -P)/$f\"" build/ci/compile_commands.json || { echo "FAIL $f: no compile command"; fail=$((fail + 1)); }
done
if printf '%s\n' $units |
	xargs -P "$(nproc)" -n 1 clang-tidy-$v -p build/ci --quiet >build/lint.log 2>&1; then
	pass=$((pass + 1))
else
	fail=$((fail + 1))
	grep -v '^[0-9]* warnings\? generated\.$' build/lint.log
	echo "FAIL clang-tidy"
fi

summary lint
