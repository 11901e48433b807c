#!/usr/bin/env bash
# The Linux packages as shipped: build the .deb and the source archive,
# check the .deb with lintian and its files, run the end-to-end table
# against the programs unpacked from it, and build the source archive in
# a scratch folder with the README's commands.
set -euo pipefail
cd "$(dirname "$0")/.."

pkgs=()
command -v cmake >/dev/null || pkgs+=(cmake)
command -v g++ >/dev/null || pkgs+=(g++)
command -v python3 >/dev/null || pkgs+=(python3)
command -v dpkg-shlibdeps >/dev/null || pkgs+=(dpkg-dev)
command -v file >/dev/null || pkgs+=(file)
command -v lintian >/dev/null || pkgs+=(lintian)
if [ ${#pkgs[@]} -gt 0 ]; then
	apt-get update -qq
	DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${pkgs[@]}" >/dev/null
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

rm -f build/packages/*.deb build/packages/*.tar.gz
mkdir -p build/packages
cmake --workflow --preset package >build/packages/package.log 2>&1 ||
	{ tail -30 build/packages/package.log; exit 1; }
deb=$(echo build/packages/*.deb) src=$(echo build/packages/*.tar.gz)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pass=0 fail=0
check() {
	if "$@"; then pass=$((pass + 1)); else fail=$((fail + 1)); echo "FAIL $*"; fi
}

# Errors fail; warnings show.  Lintian leaves files in TMPDIR.
lint() {
	local out ok=0
	mkdir -p "$scratch/tmp"
	out=$(TMPDIR=$scratch/tmp lintian --fail-on error "$deb" 2>&1) || ok=1
	[ -z "$out" ] || printf '%s\n' "$out" | grep -v '^running with root privileges is not recommended!$' || true
	return $ok
}
check lint

# Stripped programs, gzipped man pages, Debian's two files in the doc
# folder; Depends from shlibdeps.
root=$scratch/root
dpkg -x "$deb" "$root"
files() {
	local p want="./usr/share/doc/sqeq/changelog.gz ./usr/share/doc/sqeq/copyright"
	for p in rootcomma rootquiet rootspace; do
		file -b "$root/usr/bin/$p" | grep -q '^ELF.*, stripped$' || { echo "$p: not stripped"; return 1; }
		gzip -t "$root/usr/share/man/man1/$p.1.gz" || return 1
		want="$want ./usr/bin/$p ./usr/share/man/man1/$p.1.gz"
	done
	[ "$(cd "$root" && find . ! -type d | sort)" = "$(printf '%s\n' $want | sort)" ]
}
check files
depends() {
	dpkg-deb -f "$deb" Depends | grep -q '^libc6 '
}
check depends
check python3 tests/e2e.py "$root/usr/bin/rootspace" "$root/usr/bin/rootcomma" "$root/usr/bin/rootquiet"

# The source archive, built and installed as the README says.
readme() (
	tar -C "$scratch" -xzf "$src" && cd "$scratch/$(basename "$src" .tar.gz)" || exit 1
	[ ! -e .git ] && [ ! -e build ] || { echo "archive holds .git or build/"; exit 1; }
	{
		cmake --preset dev && cmake --build --preset dev &&
			echo 1 -3 2 | ./build/dev/rootspace/rootspace &&
			cmake --preset release && cmake --build --preset release &&
			cmake --install build/release --strip --prefix "$scratch/local"
	} >"$scratch/readme.log" 2>&1 || { tail -30 "$scratch/readme.log"; exit 1; }
	grep -qx ' x2=2' "$scratch/readme.log" && [ -x "$scratch/local/bin/rootquiet" ] &&
		[ -e "$scratch/local/share/man/man1/rootquiet.1" ]
)
check readme

echo "package: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
