"""The core's roots to the last bit against the exact reference in
exact.py, through bench/roots_dump.

usage: core_exact.py ROOTS_DUMP [--count N]

Two sets of equations, each with rootspace's tolerance 0 and rootquiet's
1e-6:
- a grid: every triple of the values where the core changes its path,
  each with both signs: 0, the smallest subnormal, 2^-1022, both sides
  of 2^-256 and of 2^256 (the ends of the range solved unscaled), 2^1022,
  the largest double, and 1 for an ordinary neighbour;
- N draws of each kind of property.py's generators.
The count must be the exact one.  One root must be -b/(2a) correctly
rounded, sign and all (NaN where a = b = 0).  Two roots must be within 3 ulps of the exact roots of the coefficients as
given, with infinity and every root beyond the range as 2^1024.  No root leaves the outputs alone.  The
largest error seen is printed.
"""
import math
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exact  # noqa: E402
import property as prop  # noqa: E402

ULPS = 3
BIG = Fraction(2) ** 1024


def grid():
    v = [5e-324, 2.0 ** -1022, math.nextafter(2.0 ** -256, 0), 2.0 ** -256,
         math.nextafter(2.0 ** 256, 0), 2.0 ** 256, 2.0 ** 1022, sys.float_info.max, 1.0]
    v = [0.0] + v
    v += [-x for x in v]
    return [(a, b, c) for a in v for b in v for c in v]


def drawn(count):
    rng = random.Random(7)
    out = []
    for kind in prop.KINDS:
        for _ in range(count):
            abc = (0.0, 0.0, 0.0)
            while abc[0] == abc[1] == 0 or not all(map(math.isfinite, abc)):
                abc = kind(rng)
            out.append(abc)
    return out


def same(x, y):
    return x == y and math.copysign(1, x) == math.copysign(1, y) or math.isnan(x) and math.isnan(y)


def error(x, want):
    """ulps between the double x and the exact root want (a float or an
    interval of rationals); inf for a wrong kind"""
    if isinstance(want, float):
        return 0 if same(x, want) else math.inf
    if math.isnan(x):
        return math.inf
    fx = (BIG if x > 0 else -BIG) if math.isinf(x) else Fraction(x)
    lo, hi = (min(max(w, -BIG), BIG) for w in want)   # beyond the range is infinity's
    unit = exact.ulp(lo if abs(lo) < abs(hi) else hi)
    return float(max(abs(fx - lo), abs(fx - hi)) / unit)


def wanted(abc, tol):
    """count, then the exact roots (floats where exact, else intervals)"""
    n = exact.case(*abc, tol)
    if n == 0:
        return 0, (math.nan, math.nan)
    if n == 1:
        x = math.nan if abc[0] == abc[1] == 0 else exact.single_root(abc[0], abc[1])
        return 1, (x, x)
    return 2, exact.two_roots(*abc)


def main():
    dump = sys.argv[1]
    count = int(sys.argv[3]) if sys.argv[2:3] == ["--count"] else 150
    eqs = [(abc, tol) for abc in grid() + drawn(count) for tol in (0.0, 1e-6)]
    text = "".join("%s %s %s %s\n" % (*map(float.hex, abc), float.hex(tol)) for abc, tol in eqs)
    out = subprocess.run([dump], input=text, capture_output=True, text=True, check=True).stdout
    failed = worst = 0
    worst_at = None
    for (abc, tol), row in zip(eqs, out.splitlines()):
        f = row.split()
        n, x = int(f[0]), (float.fromhex(f[1]), float.fromhex(f[2]))
        wn, wx = wanted(abc, tol)
        errs = [error(g, w) for g, w in zip(x, wx)]
        if n != wn or max(errs) > ULPS:
            failed += 1
            if failed <= 20:
                print("FAIL %s tol %g\n  want %d %s\n  got  %d %s (%s ulps)" % (
                    " ".join(map(float.hex, abc)), tol, wn, wx, n, " ".join(f[1:3]), errs))
        elif max(errs) > worst:
            worst, worst_at = max(errs), abc
    print("largest error %.3f ulps, at %s" % (worst, " ".join(map(repr, worst_at or ()))))
    print("core_exact: %d passed, %d failed" % (len(eqs) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
