# What every script under .ci/ shares, sourced from each: the packages
# it needs, the checks it counts, the editions it runs.  At the top of
# the tree, as each script starts there.

# need WHAT...: install from Debian what is missing, in one apt-get.  A
# WHAT is a package whose command has its name (cmake), COMMAND=PACKAGE
# (groff=groff-base), or PATH=PACKAGE for a file or a glob of files
# (/usr/include/gtest/gtest.h=libgtest-dev).  A package of another
# architecture (musl-dev:arm64) has that architecture added first.
need() {
	local w have pkg pkgs=()
	for w in "$@"; do
		have=${w%%=*} pkg=${w#*=}
		case $have in
		/*) compgen -G "$have" >/dev/null && continue ;;
		*) command -v "$have" >/dev/null && continue ;;
		esac
		case $pkg in *:*) dpkg --add-architecture "${pkg#*:}" ;; esac
		pkgs+=("$pkg")
	done
	[ ${#pkgs[@]} -gt 0 ] || return 0
	echo "need: installing $(printf '%s\n' "${pkgs[@]}" | sort -u | tr '\n' ' ')"
	apt-get update -qq
	DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
		$(printf '%s\n' "${pkgs[@]}" | sort -u) >/dev/null
}

# check COMMAND...: run it and count it; a failure prints the command.
# summary NAME: the count, "NAME: P passed, F failed"; fails if any did.
pass=0 fail=0
check() {
	if "$@"; then pass=$((pass + 1)); else fail=$((fail + 1)); echo "FAIL $*"; fi
}
# counted NAME OUTPUT: add the counts of a test script's last line
# "NAME: P passed, F failed" (none found counts as one failure).
counted() {
	set -- $(printf '%s\n' "$2" | sed -n "s/^$1: \([0-9]*\) passed, \([0-9]*\) failed\$/\1 \2/p") 0 1
	pass=$((pass + $1)) fail=$((fail + $2))
}
summary() {
	echo "$1: $pass passed, $fail failed"
	[ "$fail" -eq 0 ]
}

# editions BUILD: the programs' names, one a line, from editions.txt in
# the build folder, which CMake writes from the one list in CMakeLists.txt.
editions() {
	[ -s "$1/editions.txt" ] || { echo "no $1/editions.txt: configure $1 first" >&2; return 1; }
	cat "$1/editions.txt"
}
# at DIR [SUFFIX]: DIR/NAME[SUFFIX] for each NAME in $names, one a line
at() {
	local n
	for n in $names; do printf '%s\n' "$1/$n${2:-}"; done
}

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
