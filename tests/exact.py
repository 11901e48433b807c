"""Exact reference for a*x^2 + b*x + c = 0 in binary64.

Method: every coefficient is a double, so Fraction(float) holds it
exactly and all arithmetic below is on rationals; nothing is a
floating-point formula.

- d_hat = b*b - (4*a)*c, each operation rounded to 53 bits, ties to
  even, with an unbounded exponent range (round_unbounded), whatever the
  rounding mode of the roots.
- The case: no root for d_hat < 0, one for d_hat == 0 or d_hat < tol,
  two otherwise (tol 0 for rootspace and rootcomma, the double
  quiet_tolerance of sqeq/core.h for rootquiet).
- One root is -b/(2a), rounded once to binary64 (round_double).
- Two roots are the exact roots of the equation as given: with the
  exact discriminant D = b*b - 4*a*c, q = -(b + sign(b)*sqrt(D))/2 gives
  q/a and c/q (their sum is -b/a, their product c/a).  sqrt(D) is
  bracketed by integer square roots, so each root is an interval
  [lo, hi] of rationals, a single point when D is a perfect square.  x1
  is the one (-b - sqrt(D))/(2a) names: q/a unless b has its sign bit
  set.  A zero c gives a zero root with the sign of a; a zero a gives
  the root q/a = +-inf.  d_hat > 0 implies D > 0 (rounding is
  monotone: fl(b*b) > fl(4*a*c) needs b*b > 4*a*c), and two_roots
  checks it.
- rounded(a, b, c, mode) rounds both ends of each interval to binary64
  in one of MODES, and narrows the intervals until the two agree: the
  correctly rounded roots (to nearest ties to even, upward, downward or
  toward zero; subnormals at their own precision; beyond the range inf,
  or the largest double where the mode rounds toward zero; a zero with
  the sign of the exact root).  nearest(a, b, c) is the mode of the
  programs.  An irrational root lies on no double, so the narrowing ends.
- deserved(a, b, c, tol, mode) names the flags the roots call for, as
  rounded in that mode: overflow where the exact root rounded with an
  unbounded exponent exceeds the largest double; underflow where the
  exact root is nonzero, below 2^-1022 (tininess before rounding) and
  not the double returned; divbyzero for the infinite root of a = 0 and
  b != 0; invalid for the NaN root of a = b = 0.  Inexact is left out.
  No root, no flag.

usage: exact.py A B C      the case, d_hat and the wanted roots (and
                           in each mode, with their flags)
       exact.py --selftest
"""
import math
import sys
from fractions import Fraction

import core_h

QUIET = Fraction(core_h.QUIET_TOLERANCE)
MAX = Fraction(sys.float_info.max)
TINY = Fraction(2) ** -1022  # the smallest normal double
MODES = ("nearest", "upward", "downward", "towardzero")
FLAGS = ("overflow", "underflow", "divbyzero", "invalid")
LETTERS = dict(zip(FLAGS, "ouzi"))  # as bench/roots_dump prints them


def pow2(e):
    return Fraction(2) ** e


def ilog2(x):
    """floor(log2 |x|) for a rational x != 0"""
    n, d = abs(x.numerator), x.denominator
    e = n.bit_length() - d.bit_length()
    return e if (n << max(0, -e)) >= (d << max(0, e)) else e - 1


def round_unbounded(x, emin=None, mode="nearest"):
    """x rounded to 53 bits in mode (nearest: ties to even); below 2^emin
    the step stays 2^(emin-52)"""
    x = Fraction(x)
    n, d = x.numerator, x.denominator
    if n == 0:
        return x
    e = ilog2(x) - 52
    if emin is not None:
        e = max(e, emin - 52)
    den = d << max(0, e)
    m, r = divmod(abs(n) << max(0, -e), den)              # |x| / 2^e = m + r/den
    if mode == "nearest":
        m += 2 * r > den or 2 * r == den and m & 1
    elif mode == ("upward" if n > 0 else "downward"):
        m += r != 0                                      # away from zero
    elif mode not in MODES:
        raise ValueError("no rounding mode %r" % mode)
    m = m if n > 0 else -m
    return Fraction(m << e) if e >= 0 else Fraction(m, 1 << -e)


def beyond(negative, mode="nearest"):
    """a value beyond the range, rounded: inf, or the largest double
    where the mode rounds it toward zero"""
    x = math.inf if mode in ("nearest", "downward" if negative else "upward") else sys.float_info.max
    return -x if negative else x


def round_double(x, negative_zero=False, mode="nearest"):
    """x rounded to a real binary64 (subnormals, overflow) in mode, as a float"""
    x = Fraction(x)
    r = round_unbounded(x, emin=-1022, mode=mode)
    if abs(r) > MAX:
        return beyond(x < 0, mode)
    if r == 0:
        return -0.0 if (x < 0 or (x == 0 and negative_zero)) else 0.0
    return float(r)                       # exact: r is a double


def outcome(x, mode="nearest"):
    """the exact root x != 0 as returned in mode, and the flags that calls
    for: (double, its sign, flags)"""
    r = round_unbounded(x, emin=-1022, mode=mode)
    if abs(r) > MAX:
        y = beyond(x < 0, mode)
        return y, math.copysign(1, y), frozenset(["overflow"])
    y = float(r) if r else (-0.0 if x < 0 else 0.0)
    return y, math.copysign(1, y), frozenset(["underflow"] if abs(x) < TINY and r != x else [])


def d_hat(a, b, c):
    a, b, c = map(Fraction, (a, b, c))
    return round_unbounded(round_unbounded(b * b) - round_unbounded(4 * a * c))


def count(d, tol=0):
    """the count for d_hat d"""
    if d < 0:
        return 0
    return 1 if d == 0 or d < Fraction(tol) else 2


def case(a, b, c, tol=0):
    """the count, whatever the rounding mode of the roots"""
    return count(d_hat(a, b, c), tol)


def sqrt_bounds(d, bits=200):
    """lo <= sqrt(d) <= hi for a rational d > 0; lo == hi when exact"""
    n, m = d.numerator, d.denominator
    k = max(0, bits - (n * m).bit_length() // 2)
    s2 = n * m * 4 ** k
    s = math.isqrt(s2)
    den = m * 2 ** k
    return Fraction(s, den), Fraction(s if s * s == s2 else s + 1, den)


def single_root(a, b, mode="nearest"):
    """-b/(2a), correctly rounded in mode, with IEEE signs for zero and inf"""
    neg = math.copysign(1, a) == math.copysign(1, b)
    if a == 0:
        return -math.inf if neg else math.inf
    return round_double(-Fraction(b) / (2 * Fraction(a)), negative_zero=neg, mode=mode)


def single(a, b, mode="nearest"):
    """the one root -b/(2a) as returned in mode, and the flags it calls for"""
    if a == b == 0:
        return math.nan, frozenset(["invalid"])
    if a == 0 or b == 0:
        return single_root(a, b, mode), frozenset(["divbyzero"] if a == 0 else [])
    x, _, flags = outcome(-Fraction(b) / (2 * Fraction(a)), mode)
    return x, flags


def disc(a, b, c):
    """the exact discriminant b*b - 4*a*c"""
    a, b, c = map(Fraction, (a, b, c))
    return b * b - 4 * a * c


def two_roots(a, b, c, bits=200):
    """(x1, x2): each a pair (lo, hi) of rationals, or a float for +-inf, +-0"""
    D = disc(a, b, c)
    if D <= 0:
        raise ArithmeticError("two roots for %r, but b*b - 4*a*c = %s" % ((a, b, c), D))
    lo, hi = sqrt_bounds(D, bits)
    neg_b = math.copysign(1, b) < 0
    fa, fb, fc = map(Fraction, (a, b, c))
    qs = [(s - fb) / 2 if neg_b else -(fb + s) / 2 for s in (lo, hi)]
    if a == 0:
        xa = math.copysign(math.inf, qs[0]) * math.copysign(1, a)
    else:
        xa = tuple(sorted(q / fa for q in qs))
    xc = math.copysign(0.0, a) if c == 0 else tuple(sorted(fc / q for q in qs))
    return (xc, xa) if neg_b else (xa, xc)


def decided(a, b, c, modes=("nearest",)):
    """{mode: [(x1, flags), (x2, flags)]}: the two roots rounded in each
    mode, and the flags each calls for"""
    out = {}
    # roots a hair from where the flags change (2^-1022 and the like)
    # may take thousands of bits
    for bits in (200, 400, 800, 1600, 3200, 6400, 12800):
        roots = two_roots(a, b, c, bits)
        for mode in modes:
            if mode in out:
                continue
            got = []
            for r in roots:
                if isinstance(r, float):      # +-inf of a = 0, +-0 of c = 0
                    got.append((r, frozenset(["divbyzero"] if math.isinf(r) else [])))
                    continue
                lo, hi = outcome(r[0], mode), outcome(r[1], mode)
                if lo != hi:
                    break
                got.append((lo[0], lo[2]))
            else:
                out[mode] = got
        if len(out) == len(modes):
            return out
    raise ArithmeticError("no rounding decided for %r" % ((a, b, c),))


def rounded(a, b, c, mode="nearest"):
    """the two roots, each rounded to binary64 in mode"""
    return [x for x, _ in decided(a, b, c, (mode,))[mode]]


def nearest(a, b, c):
    """the two roots, each rounded to the nearest binary64"""
    return rounded(a, b, c, "nearest")


def answers(a, b, c, tols=(0,), modes=("nearest",)):
    """{mode: [(count, (x1, x2), flags) for each tol]} for finite
    coefficients: the roots as the core returns them (NaN for none; one
    root twice, NaN where a = b = 0) and the flags they call for"""
    d = d_hat(a, b, c)
    counts = [count(d, tol) for tol in tols]
    two = decided(a, b, c, modes) if 2 in counts else {}
    out = {}
    for mode in modes:
        x, f = single(a, b, mode) if 1 in counts else (None, None)
        rows = []
        for n in counts:
            if n == 0:
                rows.append((0, (math.nan, math.nan), frozenset()))
            elif n == 1:
                rows.append((1, (x, x), f))
            else:
                (x1, f1), (x2, f2) = two[mode]
                rows.append((2, (x1, x2), f1 | f2))
        out[mode] = rows
    return out


def deserved(a, b, c, tol=0, mode="nearest", got=None):
    """the flags the roots call for in mode, a set of names from FLAGS.
    Where a coefficient is not finite the roots are the core's own, got =
    (count, x1, x2): invalid where it returns a NaN root and no
    coefficient is NaN, nothing else."""
    if all(map(math.isfinite, (a, b, c))):
        return set(answers(a, b, c, (tol,), (mode,))[mode][0][2])
    n, x1, x2 = got
    nan = n and (math.isnan(x1) or math.isnan(x2)) and not any(map(math.isnan, (a, b, c)))
    return {"invalid"} if nan else set()


def hex_unbounded(x):
    """x, a 53-bit rational, in the style of float.hex, any exponent"""
    if x == 0:
        return "0x0.0p+0"
    e = ilog2(x)
    m = int(abs(x) / pow2(e - 52))
    frac = ("%013x" % (m - 2 ** 52)).rstrip("0") or "0"
    return "%s0x1.%sp%+d" % ("-" if x < 0 else "", frac, e)


def show(x):
    return "%-24s %-24.17g %%g %g" % (x.hex(), x, x)


def report(a, b, c):
    d = d_hat(a, b, c)
    print("d_hat %s  (%s)" % (hex_unbounded(d), "<0" if d < 0 else "=0" if d == 0 else ">0"))
    print("D     %s" % hex_unbounded(round_unbounded(disc(a, b, c))))
    for name, tol in (("announcing", 0), ("quiet", QUIET)):
        print("%-10s case %d" % (name, case(a, b, c, tol)))
    if d >= 0 and d < QUIET and not a == b == 0:
        print("one root x1=x2 %s" % show(single_root(a, b)))
    if d > 0:
        for name, x in zip(("x1", "x2"), nearest(a, b, c)):
            print("two roots %s   %s" % (name, show(x)))
    every = answers(a, b, c, (0, QUIET), MODES)
    for mode in MODES:
        for name, (n, (x1, x2), flags) in zip(("announcing", "quiet"), every[mode]):
            roots = ["no root", "x1=x2 %s" % x1.hex(), "x1 %s  x2 %s" % (x1.hex(), x2.hex())][n]
            print("%-10s %-10s %-46s flags %s" % (mode, name, roots, letters(flags)))


def letters(flags):
    """the flags as bench/roots_dump prints them: o u z i, or - for none"""
    return "".join(LETTERS[f] for f in FLAGS if f in flags) or "-"


def selftest():
    F = Fraction
    checks = [
        (d_hat(1, -3, 2), 1),
        # worked out with integers: one ulp above 10^400 rounded, as the
        # doubles 3e200 and 2e200 are not exactly 3 and 2 times 1e200
        (hex_unbounded(d_hat(1e200, 3e200, 2e200)), "0x1.b4ec7f91974p+1328"),
        (hex_unbounded(round_unbounded(F(10) ** 400)), "0x1.b4ec7f91973ffp+1328"),
        (d_hat(1, 0, -2.5e-7), QUIET),
        (round_unbounded(1 + F(1, 2 ** 53)), 1),                     # tie, down to even
        (round_unbounded(1 + F(3, 2 ** 53)), 1 + F(2, 2 ** 52)),     # tie, up to even
        (round_unbounded(F(3, 2 ** 1200)), F(3, 2 ** 1200)),         # no underflow
        (round_double(F(2) ** 1024), math.inf),
        (round_double(F(1, 2 ** 1075)), 0.0),                        # tie, to even
        (round_double(F(3, 2 ** 1076)), 5e-324),
        (round_double(F(1, 10)), 0.1),
        (case(1, 2, 1), 1), (case(1, 2, 4), 0), (case(1, 0, -2.5e-7, QUIET), 2),
        (case(1, 0, -2.4999999999999996e-7, QUIET), 1),
        (nearest(1, -3, 2), [1.0, 2.0]), (nearest(-1, 3, -2), [2.0, 1.0]),
        (nearest(1, 1e200, 1), [-1e200, -1e-200]),
        (nearest(0, 2, 1), [-math.inf, -0.5]), (nearest(0, -2, 1), [0.5, math.inf]),
        (str(nearest(-1, 3, 0)), "[3.0, -0.0]"), (str(single_root(1, 0)), "-0.0"),
        (nearest(1, -1, -1)[1], 1.618033988749895),
        # correctly rounded: 0x1.3c6ef372fe94fp-1 is nearer the value
        # of the usual formulas than 0x1.3c6ef372fe950p-1 is, but not
        # nearer the root
        (nearest(1, 1, -1)[1], float.fromhex("0x1.3c6ef372fe950p-1")),
        # a root exactly halfway between two subnormals goes to the even one
        (nearest(2.0 ** 1023, 1 - 2.0 ** -52, -(2 ** 52 + 1) * 2.0 ** -1074),
         [-2.0 ** -1022, 2.0 ** -1023]),
        (nearest(2.0 ** 1023, 1 - 3 * 2.0 ** -52, -(2 ** 52 + 3) * 2.0 ** -1074),
         [-2.0 ** -1022, (2 ** 51 + 2) * 2.0 ** -1074]),
        # the other modes: an exact root is the same in every one; one
        # irrational root just below the double nearest it, the other
        # just above its own in magnitude
        *[(rounded(1, -3, 2, m), [1.0, 2.0]) for m in MODES],
        (rounded(1, -1, -1, "upward"), [math.nextafter(-0.6180339887498949, 0), 1.618033988749895]),
        (rounded(1, -1, -1, "downward"), [-0.6180339887498949, math.nextafter(1.618033988749895, 0)]),
        (rounded(1, -1, -1, "towardzero"),
         [math.nextafter(-0.6180339887498949, 0), math.nextafter(1.618033988749895, 0)]),
        # roots 2^-60 ulp below 1.5 and above 2^-112
        (rounded(1, -1.5, 1.5 * 2.0 ** -112, "upward"), [math.nextafter(2.0 ** -112, 1), 1.5]),
        (rounded(1, -1.5, 1.5 * 2.0 ** -112, "downward"), [2.0 ** -112, math.nextafter(1.5, 0)]),
        (rounded(-1, 1.5, -1.5 * 2.0 ** -112, "nearest"), [1.5, 2.0 ** -112]),
        # beyond the range: inf, or the largest double toward zero,
        # and overflow where the root rounded with an unbounded exponent
        # passes it (at or beyond 2^1024 toward zero)
        (outcome(F(2) ** 1024, "towardzero"), (sys.float_info.max, 1, {"overflow"})),
        (outcome(-F(2) ** 1024, "upward"), (-sys.float_info.max, -1, {"overflow"})),
        (outcome(MAX + pow2(969), "towardzero"), (sys.float_info.max, 1, set())),
        (outcome(MAX + pow2(969), "nearest"), (sys.float_info.max, 1, set())),
        (outcome(-MAX - pow2(969), "upward"), (-sys.float_info.max, -1, set())),
        (outcome(MAX + pow2(969), "upward"), (math.inf, 1, {"overflow"})),
        (outcome(-MAX - pow2(970), "nearest"), (-math.inf, -1, {"overflow"})),     # tie, to even
        # tiny: underflow where inexact, tininess before rounding
        (outcome(pow2(-1080), "upward"), (5e-324, 1, {"underflow"})),
        (outcome(pow2(-1080), "downward"), (0.0, 1, {"underflow"})),
        (outcome(-pow2(-1080), "upward"), (-0.0, -1, {"underflow"})),
        (outcome(-pow2(-1080), "towardzero"), (-0.0, -1, {"underflow"})),
        (outcome(-pow2(-1080), "downward"), (-5e-324, -1, {"underflow"})),
        (outcome(TINY * (1 - pow2(-60)), "nearest"), (2.0 ** -1022, 1, {"underflow"})),
        (outcome(3 * pow2(-1074), "downward"), (1.5e-323, 1, set())),
        (outcome(TINY, "upward"), (2.0 ** -1022, 1, set())),
        (str(single_root(-1, 0, "downward")), "0.0"),
        # the flags of whole equations
        (deserved(0, 1, 1), {"divbyzero"}), (deserved(0, 0, 1), {"invalid"}), (deserved(1, 0, 1), set()),
        (deserved(0, 2.0 ** -1074, 1), {"divbyzero", "overflow"}),
        (deserved(1, 1, 3 * 2.0 ** -1074, 0, "upward"), {"underflow"}),
        (deserved(2.0 ** 1023, -(2.0 ** -27 + 2.0 ** -17), 2.0 ** -1067, 0, "towardzero"), set()),
        (deserved(2.0 ** -1074, 2.0 ** -30, 0, QUIET, "towardzero"), {"overflow"}),
        (deserved(0.5, -sys.float_info.max, 0, 0, "towardzero"), {"overflow"}),
        (deserved(math.inf, 1, 1, 0, "nearest", (2, math.nan, math.nan)), {"invalid"}),
        (deserved(math.nan, 1, 1, 0, "nearest", (2, math.nan, math.nan)), set()),
    ]
    bad = [i for i, (got, want) in enumerate(checks) if got != want]
    for i in bad:
        print("selftest %d: got %r want %r" % (i, checks[i][0], checks[i][1]))
    print("selftest: %d passed, %d failed" % (len(checks) - len(bad), len(bad)))
    return 1 if bad else 0


def number(s):
    return float.fromhex(s) if "0x" in s.lower() else float(s)


if __name__ == "__main__":
    if sys.argv[1:] == ["--selftest"]:
        sys.exit(selftest())
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("usage: ")[1])
    report(*map(number, sys.argv[1:]))
