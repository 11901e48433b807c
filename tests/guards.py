"""The core guards its own arithmetic (sqeq/binary64.h): built outside
CMake, with none of the project's flags, as a distribution, another build
system or a copy of the files would, it gives this build's bits or does
not compile.

usage: guards.py SOURCE_DIR ROOTS_DUMP OUT_DIR [--runner CMD] [--base FLAGS] [--native] CXX...

For each compiler CXX (g++ or clang++) and each row of TABLE that applies
to it, sqeq/solve.cpp, sqeq/nearest.cpp and bench/roots_dump.cpp are
compiled with --base's FLAGS (say -msse2 -mfpmath=sse for 32-bit x86)
and the row's, and linked with the row's link flags (-Ofast links start-up
code that flushes subnormals to zero).  A row that wants a refusal must
fail to compile both sources with a message naming its flag and what to
build with instead.  Any other must build, and its roots_dump, plain, split
and fused (the core's variants), must print what ROOTS_DUMP, this build's,
prints for every equation of core_exact.py's grid, draws (property.py's
kinds), rescaled and subnormal cases and the rows of SPECIAL (signed
zeros, inf and NaN), at both tolerances: the core's count and roots, bit
for bit, a NaN's sign aside (the programs print every NaN as nan).  Both
programs run through CMD if given (an emulator).  --native adds
-march=native where a row says so.  A failure prints the row, the input,
this build's line and the row's.
"""
import itertools
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import core_exact  # noqa: E402
import core_h  # noqa: E402

SOURCES = ("sqeq/solve.cpp", "sqeq/nearest.cpp", "bench/roots_dump.cpp")
NATIVE = "-march=native"
# who (all, gnu, clang, x86), compile flags, link flags, the refusal's
# words (None: the same bits).  NATIVE stands only where --native is given.
TABLE = [
    ("all", "-std=gnu++17 -O3 " + NATIVE, "", None),  # contracts a*b + c wherever fma is
    ("all", "-O0", "", None),
    ("all", "-O2 -frounding-math", "", None),
    ("all", "-O3 -ffp-contract=fast " + NATIVE, "", None),  # clang's overrides the pragmas
    ("clang", "-O2 -fsingle-precision-constant", "", None),  # clang ignores it
    ("clang", "-O0 -fno-honor-nans -fno-signed-zeros -freciprocal-math", "", None),  # nothing folded
    ("all", "-O2", "-Ofast", None),  # flushing subnormals from the start
    ("all", "-O2", "-ffast-math", None),
    ("all", "-O2 -ffast-math", "", "-ffast-math"),
    ("all", "-Ofast", "", "-ffast-math"),
    ("clang", "-O2 -ffp-model=fast", "", "-ffast-math"),
    ("all", "-O2 -ffinite-math-only", "", "-ffinite-math-only"),
    ("clang", "-O2 -fno-honor-nans", "", "-fno-honor-nans"),
    ("clang", "-O2 -fno-honor-infinities", "", "-fno-honor-infinities"),
    ("all", "-O2 -fno-signed-zeros", "", "-fno-signed-zeros"),
    ("all", "-O2 -fassociative-math -fno-signed-zeros -fno-trapping-math", "", "-fassociative-math"),
    # g++ turns these off ("other options take precedence"), and its
    # optimize pragma must not turn them on again
    ("all", "-O2 -fassociative-math", "", None),
    ("all", "-O2 -fassociative-math -fno-trapping-math", "", None),
    ("all", "-O2 -fassociative-math -fsigned-zeros " + NATIVE, "", None),
    ("all", "-O2 -ffast-math -fno-finite-math-only -fsigned-zeros -fno-reciprocal-math", "", None),
    ("all", "-O2 -funsafe-math-optimizations", "", "-funsafe-math-optimizations"),
    ("all", "-O2 -freciprocal-math", "", "-freciprocal-math"),
    ("gnu", "-O2 -fsingle-precision-constant", "", "-fsingle-precision-constant"),
    ("x86", "-O2 -mfpmath=387", "", "-msse2 -mfpmath=sse"),  # the x87's 80-bit registers
    ("all", "-O2 -D__m68k__", "", "m68k"),  # m68k's FPU as the preprocessor sees it
]
V = [float("inf"), -float("inf"), float("nan"), 1.0, -1.0, 0.0, -0.0, sys.float_info.max,
     -sys.float_info.max, 3e-310, -3e-310, 2.0 ** -1022, 2.0 ** 300]
# every mix of signed zeros, infinities, NaN, subnormal and huge values; and the
# equations that once gave other roots: no contraction, signed zeros,
# finite-math-only, single-precision constants, flushing subnormals
SPECIAL = list(itertools.product(V, repeat=3)) + [
    (-1.0, sys.float_info.max, -float("inf")), (1.0, -0.0, -4.0), (1.0, -1.0, 1e-310),
    (1e200, 1e-100, 0.0), (1.0, 3e-310, -1e-308)]


def family(cxx):
    """gnu or clang, and whether the target is x86"""
    p = subprocess.run([cxx, "-dM", "-E", "-x", "c++", os.devnull], capture_output=True, text=True, check=True)
    return ("clang" if "__clang__" in p.stdout else "gnu",
            "__x86_64__" in p.stdout or "__i386__" in p.stdout)


def equations():
    abc = core_exact.grid() + core_exact.drawn(1000) + core_exact.scaled() + core_exact.tiny(300) + SPECIAL
    return [(e, tol) for e in abc for tol in core_h.TOLERANCES]


def core(line):
    """the core's count and roots, a NaN's sign aside"""
    return " ".join(line.split()[:3]).replace("-nan", "nan")


def build(cxx, src, out, cflags, lflags):
    """the objects and roots_dump in out; the compiler's complaint, or None"""
    objs = []
    for f in SOURCES:
        o = os.path.join(out, os.path.basename(f) + ".o")
        p = subprocess.run([cxx, *cflags, "-std=c++17", "-I" + os.path.join(src, "sqeq"), "-c",
                            os.path.join(src, f), "-o", o], capture_output=True, text=True)
        if p.returncode:
            return p.stderr, f
        objs.append(o)
    p = subprocess.run([cxx, *lflags, *objs, "-o", os.path.join(out, "roots_dump")], capture_output=True, text=True)
    return (p.stderr, "link") if p.returncode else (None, None)


def row(cxx, src, out, base, cflags, lflags, want, runner, text, ref):
    """the failures of one row, as lines to print"""
    name = "%s %s%s" % (cxx, " ".join(cflags[len(base):]), " / link " + " ".join(lflags) if lflags else "")
    if want:
        bad = []
        for f in SOURCES[:2]:
            p = subprocess.run([cxx, *cflags, "-std=c++17", "-I" + os.path.join(src, "sqeq"), "-c",
                                os.path.join(src, f), "-o", os.devnull], capture_output=True, text=True)
            if p.returncode == 0 or want not in p.stderr or "build " not in p.stderr:
                bad.append("FAIL %s: %s: status %d, wanted a refusal naming %s\n%s" % (
                    name, f, p.returncode, want, p.stderr[-400:]))
        return bad
    err, what = build(cxx, src, out, cflags, lflags)
    if err is not None:
        return ["FAIL %s: %s does not build\n%s" % (name, what, err[-600:])]
    bad = []
    eqs = text.splitlines()
    for v in ("", "split", "fused"):
        got = subprocess.run([*runner, os.path.join(out, "roots_dump"), *([v] if v else [])], input=text,
                             capture_output=True, text=True, check=True).stdout.splitlines()
        got = [core(g) for g in got]
        diff = [i for i in range(len(eqs)) if i >= len(got) or got[i] != ref[i]]
        for i in diff[:5]:
            bad.append("FAIL %s (%s)\n  %s\n  this build %s\n  this row   %s" % (
                name, v or "plain", eqs[i], ref[i], got[i] if i < len(got) else "(none)"))
        if diff:
            bad.append("FAIL %s (%s): %d of %d equations differ" % (name, v or "plain", len(diff), len(eqs)))
    return bad


def main():
    args = sys.argv[1:]
    src, dump, out, args = args[0], args[1], args[2], args[3:]
    runner, base, native = [], [], False
    while args and args[0].startswith("--"):
        if args[0] == "--runner":
            runner, args = shlex.split(args[1]), args[2:]
        elif args[0] == "--base":
            base, args = shlex.split(args[1]), args[2:]
        else:
            native, args = True, args[1:]
    os.makedirs(out, exist_ok=True)
    text = "".join("%s %s %s %s\n" % (*(float.hex(float(x)) for x in abc), float.hex(tol))
                   for abc, tol in equations())
    ref = [core(r) for r in subprocess.run([*runner, dump], input=text, capture_output=True, text=True,
                                           check=True).stdout.splitlines()]
    jobs = []
    for cxx in args:
        kind, x86 = family(cxx)
        for who, cf, lf, want in TABLE:
            if who in ("all", kind) or who == "x86" and x86 and kind == "gnu":
                cflags = base + [f for f in cf.split() if f != NATIVE or native]
                jobs.append((cxx, cflags, lf.split(), want))
    with tempfile.TemporaryDirectory(dir=out) as tmp, ThreadPoolExecutor(min(6, os.cpu_count() or 1)) as pool:
        def one(i):
            cxx, cflags, lflags, want = jobs[i]
            os.makedirs(os.path.join(tmp, str(i)))
            return row(cxx, src, os.path.join(tmp, str(i)), base, cflags, lflags, want, runner, text, ref)
        results = list(pool.map(one, range(len(jobs))))
    failed = 0
    for bad in results:
        for line in bad:
            print(line)
        failed += bool(bad)
    print("guards: %d rows passed, %d failed, %d equations each" % (len(jobs) - failed, failed, len(ref)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
