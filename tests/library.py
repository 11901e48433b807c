"""libsqeq as its users get it: installed at a prefix with a space, a dot
and a plus, a C and a C++ program built against it in each way the
README gives, and their answers to the last bit against the exact
reference on core_exact.py's equations (tolerance 0, sqeq_solve's).

usage: library.py install BUILD SOURCE CC CXX
       library.py installed PREFIX SOURCE CC CXX WORK
       library.py check [--runner CMD] PROGRAM

install: cmake --install of BUILD's library and development files into
BUILD/library test/pre.fix+1 2; the shared library defines sqeq_solve and
no other name and needs nothing but the C library, the static one
defines only sqeq_ names (and so none of the programs' console); then
tests/consumer/solve.c and solve.cpp built with pkg-config --cflags --libs
sqeq (shared), with --static and -static, and by find_package(sqeq) with
sqeq::sqeq and sqeq::static (tests/consumer/CMakeLists.txt), each linked
as it says, and each run on the equations.
installed: the same for what is installed at PREFIX already (/usr, from
the Debian packages, or an unpacked portable tarball, which has only the
static library), building in WORK.
check: PROGRAM's answers, read as the consumers' (through CMD, such as
Wine), checked on the equations: the consumers built elsewhere, or
tests/threads.cpp, which has several threads solve them at once and
fails unless they all agree with one thread alone.
"""
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import core_exact  # noqa: E402

PUBLIC = {"sqeq_solve"}
UNTOUCHED = 7.0  # what the programs' roots hold before the call, and keep without roots
RUNTIME = {"libc.so.6"}  # what the shared library may need


def equations():
    return core_exact.grid() + core_exact.scaled() + core_exact.drawn(150) + core_exact.tiny(150)


def answers(cmd, text, env=None):
    p = subprocess.run(cmd, input=text, capture_output=True, text=True, env=env, timeout=core_exact.SECONDS)
    if p.returncode:
        print("FAIL %s: status %d\n%s" % (" ".join(cmd), p.returncode, p.stderr[-2000:]))
        return None
    return p.stdout.splitlines()


def check(name, rows, eqs, wanted):
    """rows, one "n x1 x2" an equation, against the exact answers"""
    if rows is None or len(rows) != len(eqs):
        print("FAIL %s: %s answers for %d equations" % (name, "no" if rows is None else len(rows), len(eqs)))
        return False
    failed = 0
    for abc, row, (wn, wx) in zip(eqs, rows, wanted):
        f = row.split()
        n, x = int(f[0]), (float.fromhex(f[1]), float.fromhex(f[2]))
        if wn == 0:
            wx = (UNTOUCHED, UNTOUCHED)
        if n != wn or not all(map(core_exact.same, x, wx)):
            failed += 1
            if failed <= 10:
                print("FAIL %s: %s\n  want %d %s\n  got  %s" % (
                    name, " ".join(map(float.hex, abc)), wn, " ".join(map(float.hex, wx)), row))
    return failed == 0


def run(cmd, env=None, cwd=None):
    p = subprocess.run(cmd, capture_output=True, text=True, env=env, cwd=cwd)
    if p.returncode:
        print("FAIL %s: status %d\n%s%s" % (" ".join(cmd), p.returncode, p.stdout[-3000:], p.stderr[-3000:]))
        return None
    return p.stdout


def needed(path):
    out = run(["readelf", "-d", path]) or ""
    return set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", out))


def defined(path, *opts):
    """the global names path defines, demangled"""
    out = run(["nm", "--defined-only", "--extern-only", "--demangle", *opts, path]) or ""
    return {line.split()[2].split("(")[0] for line in out.splitlines() if len(line.split()) >= 3}


def exports(lib):
    """the shared library exports sqeq_solve alone and needs only the C library"""
    names, libs = defined(lib, "--dynamic"), needed(lib)
    ok = names == PUBLIC and libs <= RUNTIME
    if not ok:
        print("FAIL %s: exports %s, needs %s" % (lib, sorted(names), sorted(libs)))
    return ok


def archived(lib):
    names = defined(lib)
    bad = sorted(n for n in names if not n.startswith("sqeq_"))
    if bad or not PUBLIC <= names:
        print("FAIL %s: defines %s" % (lib, sorted(names)))
    return not bad and PUBLIC <= names


def install(build, source, cc, cxx):
    work = os.path.join(build, "library test")
    prefix = os.path.join(work, "pre.fix+1 2")
    shutil.rmtree(work, ignore_errors=True)
    for part in ("library", "development"):
        if run(["cmake", "--install", build, "--component", part, "--prefix", prefix]) is None:
            return 1
    return installed(prefix, source, cc, cxx, work)


def installed(prefix, source, cc, cxx, work):
    if not shutil.which("pkg-config"):
        print("FAIL pkg-config not found (Debian's pkgconf)")
        return 1
    pcs = [p for pattern in ("lib*/pkgconfig/sqeq.pc", "lib*/*/pkgconfig/sqeq.pc")
           for p in glob.glob(os.path.join(glob.escape(prefix), pattern))]
    if len(pcs) != 1:
        print("FAIL %d sqeq.pc under %s" % (len(pcs), prefix))
        return 1
    libdir = os.path.dirname(os.path.dirname(pcs[0]))
    shared = os.path.join(libdir, "libsqeq.so")
    env = dict(os.environ, PKG_CONFIG_PATH=os.path.dirname(pcs[0]), LD_LIBRARY_PATH=libdir)
    env.pop("PKG_CONFIG_LIBDIR", None)
    results = [archived(os.path.join(libdir, "libsqeq.a"))]
    if os.path.exists(shared):  # none in the portable tarballs
        results.append(exports(os.path.realpath(shared)))

    # each program, and the command that builds it (the find_package
    # ones are built by CMake)
    progs = {}
    src = os.path.join(source, "tests", "consumer")
    os.makedirs(work, exist_ok=True)
    flags = {"shared": ["--cflags", "--libs"], "static": ["--static", "--cflags", "--libs"]}
    for kind, opts in flags.items():
        out = run(["pkg-config", *opts, "sqeq"], env)
        if out is None:
            return 1
        for lang, compiler in (("c", cc), ("cpp", cxx)):
            exe = os.path.join(work, "%s_pkgconfig_%s" % (lang, kind))
            static = ["-static"] if kind == "static" else []
            progs[exe] = [compiler, *static, os.path.join(src, "solve." + lang), "-o", exe, *shlex.split(out)]
    cmake = os.path.join(work, "cmake")
    if run(["cmake", "-S", src, "-B", cmake, "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_C_COMPILER=" + cc,
            "-DCMAKE_CXX_COMPILER=" + cxx, "-DCMAKE_BUILD_TYPE=Release"]) is None:
        return 1
    if run(["cmake", "--build", cmake]) is None:
        return 1
    for lang in ("c", "cpp"):
        progs[os.path.join(cmake, lang + "_cmake")] = None
        progs[os.path.join(cmake, lang + "_cmake_static")] = None

    eqs = equations()
    wanted = [core_exact.wanted(abc, 0.0) for abc in eqs]
    text = "".join("%s %s %s\n" % tuple(map(float.hex, abc)) for abc in eqs)
    for exe, cmd in progs.items():
        name = os.path.basename(exe)
        if cmd and run(cmd, env) is None:
            results.append(False)
            continue
        loads = "libsqeq.so.1" in needed(exe)
        if loads != (os.path.exists(shared) and name.endswith(("_shared", "_cmake"))):
            print("FAIL %s: %s libsqeq.so.1" % (name, "loads" if loads else "does not load"))
            results.append(False)
        # the find_package builds find the library by their RUNPATH
        run_env = env if cmd else dict(os.environ)
        results.append(check(name, answers([exe], text, run_env), eqs, wanted))
    passed = sum(results)
    print("library: %d passed, %d failed" % (passed, len(results) - passed))
    return 0 if passed == len(results) else 1


def checked(runner, prog):
    eqs = equations()
    text = "".join("%s %s %s\n" % tuple(map(float.hex, abc)) for abc in eqs)
    ok = check(os.path.basename(prog), answers([*runner, prog], text), eqs,
               [core_exact.wanted(abc, 0.0) for abc in eqs])
    print("library: %d passed, %d failed" % (ok, not ok))
    return 0 if ok else 1


def main():
    argv = sys.argv[1:]
    if argv[:1] == ["install"] and len(argv) == 5:
        return install(*argv[1:])
    if argv[:1] == ["installed"] and len(argv) == 6:
        return installed(*argv[1:])
    if argv[:2] == ["check", "--runner"] and len(argv) == 4:
        return checked(shlex.split(argv[2]), argv[3])
    if argv[:1] == ["check"] and len(argv) == 2:
        return checked([], argv[1])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
