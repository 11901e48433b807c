#!/usr/bin/env bash
# The Linux packages as shipped: build the .debs (the programs', the
# library's libsqeq1 and libsqeq-dev), the source archive and the portable
# tarballs, for x86-64 and arm64; check the .debs with lintian and their
# files, install them, build C and C++ programs against the library and
# purge them; check that the portable programs are static and on musl,
# and the library's tarball files; run the end-to-end table against the
# programs unpacked from each (arm64's under qemu-user), and compare the
# answers of the hardened and musl builds with the plain build's.
# (rebuild.sh builds the source archive.)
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
# the programs' package, the shared library's (named by its soname), the
# library's development files
deb=$(echo build/packages/sqeq_*.deb) lib=$(echo build/packages/libsqeq[0-9]*.deb)
dev=$(echo build/packages/libsqeq-dev_*.deb)
tgz=$(echo build/packages/*-linux-x86_64.tar.gz) arm=$(echo build/packages/*-linux-aarch64.tar.gz)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
names=$(editions build/release)
# the docs' folder as a package ships it, under a doc folder
docs="README.md $(find docs -type f | LC_ALL=C sort)"

# Not a tag, down to the informational ones, on any of the three.
# Lintian leaves files in TMPDIR.
lint() {
	local out ok=0
	mkdir -p "$scratch/tmp"
	out=$(TMPDIR=$scratch/tmp lintian -I --fail-on error "$deb" "$lib" "$dev" 2>&1) || ok=1
	out=$(printf '%s\n' "$out" | grep -v '^running with root privileges is not recommended!$') || true
	[ -z "$out" ] || { printf '%s\n' "$out"; ok=1; }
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

# The library: the shared one alone in its package, with its shlibs,
# symbols and ldconfig trigger; the rest in -dev, which wants exactly this
# version of it.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
contents() {
	dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort | tr '\n' ' '
}
# holds DEB FILE...: the package holds these files and no others
holds() {
	local deb=$1
	shift
	[ "$(contents "$deb")" = "$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ')" ] ||
		{ echo "$deb holds $(contents "$deb")"; return 1; }
}
library() {
	local l=./usr/lib/$multiarch d=./usr/share/doc
	holds "$lib" $d/libsqeq1/changelog.gz $d/libsqeq1/copyright $l/libsqeq.so.1 $l/libsqeq.so.1.0 &&
		[ "$(dpkg-deb --ctrl-tarfile "$lib" | tar -t | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')" = \
			"./control ./md5sums ./shlibs ./symbols ./triggers " ] &&
		dpkg-deb -f "$lib" Depends | grep -q '^libc6 ' &&
		holds "$dev" ./usr/include/sqeq.h $l/libsqeq.a $l/libsqeq.so $l/pkgconfig/sqeq.pc \
			$l/cmake/sqeq/{sqeqConfig,sqeqConfigVersion,sqeqTargets,sqeqTargets-release}.cmake \
			./usr/share/man/man3/sqeq_solve.3.gz $d/libsqeq-dev/changelog.gz $d/libsqeq-dev/copyright &&
		[ "$(dpkg-deb -f "$dev" Depends)" = "libsqeq1 (= $(dpkg-deb -f "$lib" Version))" ]
}
check library
# Installed together, C and C++ programs build against /usr as library.py
# builds them and answer right; purged, they leave not a file behind.
installs() {
	local ok=0 p
	dpkg -i "$deb" "$lib" "$dev" >/dev/null || { dpkg --purge sqeq libsqeq-dev libsqeq1 >/dev/null; return 1; }
	python3 tests/library.py installed /usr "$(pwd)" cc c++ "$scratch/consumers" || ok=1
	python3 tests/e2e.py $(at /usr/bin) >/dev/null || { echo "e2e fails on the installed programs"; ok=1; }
	dpkg --purge sqeq libsqeq-dev libsqeq1 >/dev/null || return 1
	for p in $(contents "$deb") $(contents "$lib") $(contents "$dev"); do
		[ ! -e "${p#.}" ] && [ ! -L "${p#.}" ] || { echo "left after purge: ${p#.}"; ok=1; }
	done
	return $ok
}
check installs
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
	want="$want ./include/sqeq.h ./lib/libsqeq.a ./lib/pkgconfig/sqeq.pc ./share/man/man3/sqeq_solve.3"
	want="$want $(printf ' ./lib/cmake/sqeq/%s' sqeqConfig.cmake sqeqConfigVersion.cmake sqeqTargets.cmake \
		sqeqTargets-release.cmake)"
	for p in $names; do
		file -b "$1/bin/$p" | grep -Eq "^ELF 64-bit LSB executable, $2, .*, statically linked, (.*, )?stripped\$" ||
			{ echo "$p: not static, or not for $2"; return 1; }
		[ "$(strings "$1/bin/$p" | grep -c GLIBC)" = 0 ] || { echo "$p: GLIBC in its strings"; return 1; }
		want="$want ./bin/$p ./share/man/man1/$p.1"
	done
	[ "$(cd "$1" && find . ! -type d | sort)" = "$(printf '%s\n' $want | sort)" ]
}
check portable "$top" x86-64
# its static library, built on musl, in programs on this C library
check python3 tests/library.py installed "$top" "$(pwd)" cc c++ "$scratch/portable-consumers"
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
