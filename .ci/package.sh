#!/usr/bin/env bash
# The Linux packages as shipped: build the .deb, the source archive and
# the portable tarballs, for x86-64 and arm64; check the .deb with
# lintian and its files, check that the portable programs are static and
# on musl, run the end-to-end table against the programs unpacked from
# each (arm64's under qemu-user), and compare the answers of the
# hardened and musl builds with the plain build's.  (rebuild.sh builds
# the source archive.)
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/lib.sh
need cmake g++ python3 dpkg-shlibdeps=dpkg-dev file lintian musl-gcc=musl-tools strings=binutils \
	aarch64-linux-gnu-g++=g++-aarch64-linux-gnu qemu-aarch64=qemu-user \
	aarch64-linux-musl-gcc=musl-dev:arm64

rm -f build/packages/*.deb build/packages/*.tar.gz
mkdir -p build/packages
for w in package portable portable-arm64; do
	cmake --workflow --preset $w >build/packages/$w.log 2>&1 ||
		{ tail -30 build/packages/$w.log; exit 1; }
done
deb=$(echo build/packages/*.deb)
tgz=$(echo build/packages/*-linux-x86_64.tar.gz) arm=$(echo build/packages/*-linux-aarch64.tar.gz)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
names=$(editions build/release)
# the docs' folder as a package ships it, under a doc folder
docs="README.md $(find docs -type f | LC_ALL=C sort)"

# Errors fail, and so does a tag about Debian's build flags or a section
# dh_strip would remove; the rest show.  Lintian leaves files in TMPDIR.
lint() {
	local out ok=0
	mkdir -p "$scratch/tmp"
	out=$(TMPDIR=$scratch/tmp lintian -I --fail-on error "$deb" 2>&1) || ok=1
	out=$(printf '%s\n' "$out" | grep -v '^running with root privileges is not recommended!$') || true
	[ -z "$out" ] || printf '%s\n' "$out"
	if printf '%s\n' "$out" | grep -qE ': (hardening-|binary-has-unneeded-section)'; then ok=1; fi
	return $ok
}
check lint

# Stripped programs, gzipped man pages, Debian's two files and the docs
# in the doc folder; Depends from shlibdeps.
root=$scratch/root
dpkg -x "$deb" "$root"
files() {
	local p want="./usr/share/doc/sqeq/changelog.gz ./usr/share/doc/sqeq/copyright"
	want="$want $(printf ' ./usr/share/doc/sqeq/%s' $docs)"
	for p in $names; do
		file -b "$root/usr/bin/$p" | grep -q '^ELF.*, stripped$' || { echo "$p: not stripped"; return 1; }
		gzip -t "$root/usr/share/man/man1/$p.1.gz" || return 1
		want="$want ./usr/bin/$p ./usr/share/man/man1/$p.1.gz"
	done
	[ "$(cd "$root" && find . ! -type d | sort)" = "$(printf '%s\n' $want | sort)" ]
}
check files
# The man pages dated with the day of the package's files, the source's date.
dated() {
	local p day
	day=$(date -u -d @"$(stat -c %Y "$(at "$root/usr/bin" | head -1)")" +%F)
	for p in $names; do
		zcat "$root/usr/share/man/man1/$p.1.gz" | head -1 | grep -q "^\.TH [A-Z]* 1 $day " ||
			{ echo "$p.1 is not dated $day"; return 1; }
	done
}
check dated
depends() {
	dpkg-deb -f "$deb" Depends | grep -q '^libc6 '
}
check depends
check python3 tests/e2e.py $(at "$root/usr/bin")
# The README's table holds what the programs print, the man pages' too,
# and every link in the docs leads to a file of the package.
shipped() {
	python3 tests/docs.py --doc "$1/share/doc/sqeq" $(for p in $names; do echo --man; ls "$1/share/man/man1/$p".1*; done)
}
check shipped "$root/usr"

# The portable tarballs: static programs on musl, with not a string of
# the GNU C library in them, their man pages, the docs and the licence,
# under one folder laid out as a prefix.
top=$scratch/$(basename "$tgz" .tar.gz) armtop=$scratch/$(basename "$arm" .tar.gz)
tar -C "$scratch" -xzf "$tgz"
tar -C "$scratch" -xzf "$arm"
# portable TOP MACHINE: the tarball unpacked at TOP holds that and no more
portable() {
	local p want="./share/doc/sqeq/LICENSE $(printf ' ./share/doc/sqeq/%s' $docs)"
	for p in $names; do
		file -b "$1/bin/$p" | grep -Eq "^ELF 64-bit LSB executable, $2, .*, statically linked, (.*, )?stripped\$" ||
			{ echo "$p: not static, or not for $2"; return 1; }
		[ "$(strings "$1/bin/$p" | grep -c GLIBC)" = 0 ] || { echo "$p: GLIBC in its strings"; return 1; }
		want="$want ./bin/$p ./share/man/man1/$p.1"
	done
	[ "$(cd "$1" && find . ! -type d | sort)" = "$(printf '%s\n' $want | sort)" ]
}
check portable "$top" x86-64
check shipped "$top"
check python3 tests/e2e.py --libc musl $(at "$top/bin")
check python3 tests/prompt.py $(at "$top/bin")
check portable "$armtop" "ARM aarch64"
check python3 tests/e2e.py --emulator qemu-aarch64 --libc musl $(at "$armtop/bin")

# Debian's flags, musl and arm64 change no answer (but for the C
# library's rows of the end-to-end table, which compare.py leaves to it).
cmake --preset ci >/dev/null
cmake --build --preset ci --target programs >/dev/null
check python3 tests/compare.py build/ci build/release build/portable --emulator qemu-aarch64 "$armtop/bin"

summary package
