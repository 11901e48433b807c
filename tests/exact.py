"""Exact reference for a*x^2 + b*x + c = 0 in binary64.

Method: every coefficient is a double, so Fraction(float) holds it
exactly and all arithmetic below is on rationals; nothing is a
floating-point formula.

- d_hat = b*b - (4*a)*c, each operation rounded to 53 bits, ties to
  even, with an unbounded exponent range (round_unbounded).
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
- nearest(a, b, c) rounds both ends of each interval to binary64, and
  narrows the intervals until the two agree: the correctly rounded
  roots (ties to even, subnormals at their own precision, inf beyond
  the range).

usage: exact.py A B C      the case, d_hat and the wanted roots
       exact.py --selftest
"""
import math
import sys
from fractions import Fraction

import core_h

QUIET = Fraction(core_h.QUIET_TOLERANCE)
MAX = Fraction(sys.float_info.max)


def pow2(e):
    return Fraction(2) ** e


def ilog2(x):
    """floor(log2 |x|) for a rational x != 0"""
    n, d = abs(x.numerator), x.denominator
    e = n.bit_length() - d.bit_length()
    return e if (n << max(0, -e)) >= (d << max(0, e)) else e - 1


def round_unbounded(x, emin=None):
    """x rounded to 53 bits, ties to even; below 2^emin the step stays 2^(emin-52)"""
    x = Fraction(x)
    if x == 0:
        return x
    e = ilog2(x) - 52
    if emin is not None:
        e = max(e, emin - 52)
    return round(x / pow2(e)) * pow2(e)   # round() on a Fraction is half-even


def round_double(x, negative_zero=False):
    """x rounded to a real binary64 (subnormals, overflow to inf) as a float"""
    r = round_unbounded(x, emin=-1022)
    if abs(r) > MAX:
        return -math.inf if x < 0 else math.inf
    if r == 0:
        return -0.0 if (x < 0 or (x == 0 and negative_zero)) else 0.0
    return float(r)                       # exact: r is a double


def d_hat(a, b, c):
    a, b, c = map(Fraction, (a, b, c))
    return round_unbounded(round_unbounded(b * b) - round_unbounded(4 * a * c))


def case(a, b, c, tol=0):
    d = d_hat(a, b, c)
    if d < 0:
        return 0
    return 1 if d == 0 or d < Fraction(tol) else 2


def sqrt_bounds(d, bits=200):
    """lo <= sqrt(d) <= hi for a rational d > 0; lo == hi when exact"""
    n, m = d.numerator, d.denominator
    k = max(0, bits - (n * m).bit_length() // 2)
    s2 = n * m * 4 ** k
    s = math.isqrt(s2)
    den = m * 2 ** k
    return Fraction(s, den), Fraction(s if s * s == s2 else s + 1, den)


def single_root(a, b):
    """-b/(2a), correctly rounded, with IEEE signs for zero and inf"""
    neg = math.copysign(1, a) == math.copysign(1, b)
    if a == 0:
        return -math.inf if neg else math.inf
    return round_double(-Fraction(b) / (2 * Fraction(a)), negative_zero=neg)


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


def nearest(a, b, c):
    """the two roots, each rounded to binary64"""
    for bits in (200, 400, 800, 1600):
        roots = two_roots(a, b, c, bits)
        out = [r if isinstance(r, float) else (round_double(r[0]), round_double(r[1]))
               for r in roots]
        if all(isinstance(r, float) or r[0] == r[1] for r in out):
            return [r if isinstance(r, float) else r[0] for r in out]
    raise ArithmeticError("no rounding decided for %r" % ((a, b, c),))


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
