#!/usr/bin/env bash
# The house style and the static checks: clang-format (.clang-format)
# must change nothing, clang-tidy (.clang-tidy) must warn about nothing,
# both of the version of the installed clang.
set -euo pipefail
cd "$(dirname "$0")/.."

get() {
	[ $# -gt 0 ] || return 0
	apt-get update -qq
	DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
pkgs=()
command -v cmake >/dev/null || pkgs+=(cmake)
command -v g++ >/dev/null || pkgs+=(g++)
command -v clang++ >/dev/null || pkgs+=(clang)
command -v gappa >/dev/null || pkgs+=(gappa) # the ci preset checks the proofs
# clang-tidy sees every source only if the tests and benchmarks configure.
[ -e /usr/include/gtest/gtest.h ] || pkgs+=(libgtest-dev)
[ -e /usr/include/benchmark/benchmark.h ] || pkgs+=(libbenchmark-dev)
get "${pkgs[@]}"
v=$(clang++ -dumpversion | cut -d. -f1)
pkgs=()
command -v clang-format-$v >/dev/null || pkgs+=(clang-format-$v)
command -v clang-tidy-$v >/dev/null || pkgs+=(clang-tidy-$v)
get "${pkgs[@]}"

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
pass=0 fail=0
if clang-format-$v --dry-run -Werror $srcs; then pass=$((pass + 1)); else fail=$((fail + 1)); echo "FAIL clang-format"; fi

# The compile commands of the CI build, in a folder of their own.
mkdir -p build
cmake --preset ci -B build/lint >build/lint.log 2>&1 || { cat build/lint.log; exit 1; }
for f in $units; do
	grep -qF "\"file\": \"$(pwd -P)/$f\"" build/lint/compile_commands.json || { echo "FAIL $f: no compile command"; fail=$((fail + 1)); }
done
if printf '%s\n' $units |
	xargs -P "$(nproc)" -n 1 clang-tidy-$v -p build/lint --quiet >build/lint.log 2>&1; then
	pass=$((pass + 1))
else
	fail=$((fail + 1))
	grep -v '^[0-9]* warnings\? generated\.$' build/lint.log
	echo "FAIL clang-tidy"
fi

echo "lint: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
