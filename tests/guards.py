"""The core guards its own arithmetic (sqeq/binary64.h): compiled without
the project's flags it gives this build's bits, and where it cannot it
does not compile.

usage: guards.py same CXX SOURCE_DIR ROOTS_DUMP OUT_DIR [--runner CMD] FLAG...
       guards.py refused CXX SOURCE_DIR FLAG...

same: the core and bench/roots_dump.cpp compiled by CXX with FLAG...
alone (say -std=gnu++17 -O3 -march=native, where GNU mode contracts
a*b + c into fused multiply-adds), into OUT_DIR, must print what
ROOTS_DUMP, this build's, prints for every equation of core_exact.py's
grid and draws, both run through CMD if given (an emulator).
refused: each numerical source compiled by CXX with FLAG... (say
-mfpmath=387, the x87's 80-bit registers) must fail, naming the flags
that mend it.
"""
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import core_exact  # noqa: E402
import core_h  # noqa: E402

SOURCES = ("sqeq/solve.cpp", "sqeq/nearest.cpp")
MEND = "-msse2 -mfpmath=sse"


def same(cxx, src, dump, out, args):
    runner = []
    if args[:1] == ["--runner"]:
        runner, args = shlex.split(args[1]), args[2:]
    os.makedirs(out, exist_ok=True)
    ours = os.path.join(out, "roots_dump")
    cmd = [cxx, *args, "-I" + os.path.join(src, "sqeq"), *(os.path.join(src, f) for f in SOURCES),
           os.path.join(src, "bench/roots_dump.cpp"), "-o", ours]
    built = subprocess.run(cmd, capture_output=True, text=True)
    if built.returncode:
        print("FAIL %s\n%s" % (" ".join(cmd), built.stderr))
        return 1
    eqs = [(abc, tol) for abc in core_exact.grid() + core_exact.drawn(1000) for tol in core_h.TOLERANCES]
    text = "".join("%s %s %s %s\n" % (*map(float.hex, abc), float.hex(tol)) for abc, tol in eqs)
    want, got = (subprocess.run([*runner, d], input=text, capture_output=True, text=True,
                                check=True).stdout.splitlines() for d in (dump, ours))
    failed = sum(w != g for w, g in zip(want, got)) + abs(len(want) - len(got))
    for (abc, tol), w, g in [r for r in zip(eqs, want, got) if r[1] != r[2]][:10]:
        print("FAIL %s tol %g\n  this build %s\n  %s: %s" % (
            " ".join(map(float.hex, abc)), tol, w, " ".join(args), g))
    print("guards: %d passed, %d failed" % (len(eqs) - failed, failed))
    return 1 if failed else 0


def refused(cxx, src, args):
    failed = 0
    for f in SOURCES:
        cmd = [cxx, *args, "-fsyntax-only", "-I" + os.path.join(src, "sqeq"), os.path.join(src, f)]
        p = subprocess.run(cmd, capture_output=True, text=True)
        if p.returncode == 0 or MEND not in p.stderr:
            failed += 1
            print("FAIL %s: status %d, %r" % (" ".join(cmd), p.returncode, p.stderr[-300:]))
    print("guards: %d passed, %d failed" % (len(SOURCES) - failed, failed))
    return 1 if failed else 0


def main():
    what, cxx, src, *rest = sys.argv[1:]
    if what == "same":
        return same(cxx, src, rest[0], rest[1], rest[2:])
    return refused(cxx, src, rest)


if __name__ == "__main__":
    sys.exit(main())
