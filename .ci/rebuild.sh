#!/usr/bin/env bash
# The packages built again, later and elsewhere, must come out byte for
# byte as those in build/packages (package.sh and windows.sh make them).
# First in a clone at a path with a dot, a plus and a space, made and
# built under a umask of 002, which holds files git does not know: the
# source archive holds exactly the files git knows.  (Where there is no
# git, as in an unpacked source archive, a copy instead, whose archive
# holds every file but build/ and Python's caches.)  Then in that
# archive, unpacked at another such path, without git: the README's
# commands build, install at a prefix with a space, a dot and a plus,
# and uninstall; the programs built and installed pass the end-to-end
# table, and the test workflow and the style check pass.  A tree with
# uncommitted changes is refused: the clone would not have them.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/lib.sh
need cmake g++ git python3 dpkg-shlibdeps=dpkg-dev file groff=groff-base \
	x86_64-w64-mingw32-g++=g++-mingw-w64-x86-64 musl-gcc=musl-tools /usr/include/gtest/gtest.h=libgtest-dev

# The clone holds what is committed, and build/packages was made from
# the working tree: with anything uncommitted they would differ for that.
if [ -e .git ] && [ -n "$(git status --porcelain)" ]; then
	git status --short | head -20
	echo "rebuild: the tree has uncommitted changes (above), which the clone would not have; commit them first"
	exit 1
fi
here=$(pwd -P)
ls build/packages/*.deb build/packages/*.tar.gz build/packages/*.zip >/dev/null ||
	{ echo "rebuild.sh: run package.sh and windows.sh first"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
one="$scratch/one.v1+x y/sqeq" two="$scratch/two.v1+x y"
# run LOG DIR COMMAND...: COMMAND in DIR, its output in LOG, shown when it fails
run() {
	local log=$scratch/$1 dir=$2
	shift 2
	(cd "$dir" && "$@") >"$log" 2>&1 || { tail -30 "$log"; return 1; }
}
# same DIR FILE...: these files of the tree at DIR are byte for byte ours
same() {
	local dir=$1 f ok=0
	shift
	for f in "$@"; do
		sha256sum "$f" "$dir/$f" | sed "s|$scratch/||"
		cmp -s "$f" "$dir/$f" || ok=1
	done
	return $ok
}

# packages DIR: the five packages built in DIR are ours
packages() {
	local w
	for w in package portable portable-arm64 windows; do
		run $w.log "$1" cmake --workflow --preset $w || return 1
	done
	same "$1" build/packages/*.deb build/packages/*.tar.gz build/packages/*.zip
}

# the project's files in the tree at $1
files() {
	if [ -e "$1/.git" ]; then
		git -C "$1" ls-files
	else
		(cd "$1" && find . -path ./build -prune -o -type f ! -path '*/__pycache__/*' ! -name '*.pyc' -print |
			sed 's|^\./||')
	fi | LC_ALL=C sort
}
# umasked MASK COMMAND...: COMMAND under that umask
umasked() {
	(umask "$1" && shift && "$@")
}
if [ -e .git ]; then
	umasked 002 git clone -q "$here" "$one"
	echo notes >"$one/notes.txt"
	mkdir "$one/old" && echo draft >"$one/old/draft.cpp"
else
	mkdir -p "$one"
	tar --exclude=./build -cf - . | tar -C "$one" -xf -
fi
check umasked 002 packages "$one"
src=$(ls "$one"/build/packages/*.tar.gz | grep -v -- -linux-)
name=$(basename "$src" .tar.gz)
known() {
	[ "$(tar -tzf "$src" | grep -v '/$' | sed "s|^$name/||" | LC_ALL=C sort)" = "$(files "$one")" ]
}
check known

# The unpacked source archive, where nothing is known to git.
mkdir -p "$two"
tar -C "$two" -xzf "$src"
top=$two/$name
readme() {
	[ ! -e "$top/.git" ] && [ ! -e "$top/build" ] || { echo "archive holds .git or build/"; return 1; }
	run readme.log "$top" sh -c 'cmake --preset dev && cmake --build --preset dev &&
		cmake --preset release && cmake --build --preset release &&
		cmake --install build/release --strip --prefix "$0"' "$prefix" || return 1
	# the programs built and installed answer as the table says
	local n dev=() installed=()
	for n in $(editions "$top/build/release"); do
		dev+=("$top/build/dev/$n/$n") installed+=("$prefix/bin/$n")
		[ ! -e "$top/man/$n.1.in" ] || [ -e "$prefix/share/man/man1/$n.1" ] || { echo "no $n.1 installed"; return 1; }
	done
	run dev.log "$top" python3 tests/e2e.py "${dev[@]}" &&
		run installed.log "$top" python3 tests/e2e.py "${installed[@]}"
}
prefix="$scratch/my home.v1+x/.local"
check readme
uninstall() {
	run uninstall.log "$top" cmake --build build/release --target uninstall || return 1
	[ -d "$prefix/bin" ] && [ -z "$(find "$prefix" ! -type d)" ] ||
		{ find "$prefix" ! -type d; return 1; }
}
check uninstall
check run ci.log "$top" bash .ci/ci.sh
check run lint.log "$top" bash .ci/lint.sh
check packages "$top"

summary rebuild
