"""The core's roots to the last bit against the exact reference in
exact.py, through bench/roots_dump, in the floating-point environment
the options give it.

usage: core_exact.py [--runner CMD] ROOTS_DUMP [--count N] [--variant split|fused]...
                     [--round MODE]... [--ftz] [--daz] [--flags | --prior] [--trap]

--runner runs ROOTS_DUMP through CMD, for example qemu-user for a cross
build.  --variant and --round may come more than once: each variant in
each mode, in turn (the reference worked out once for all).  --round,
--ftz, --daz, --flags, --prior and --trap go to ROOTS_DUMP, which sets
them around each call of the core; where this machine cannot give one,
it refuses, and the test is skipped (status 77).

Eleven sets of equations, each with rootspace's tolerance 0 and rootquiet's
quiet_tolerance (core_h.TOLERANCES):
- a grid: every triple of the values where the core changes its path,
  each with both signs: 0, the smallest subnormal, 2^-1022, both sides
  of 2^-BAND and of 2^BAND (the ends of the range solved unscaled,
  core.h's band_bits), 2^1022, the largest double, and 1 for an ordinary
  neighbour;
- equations once answered wrong (REPORTED), and roots of m*2^-1074
  exactly with normal coefficients (exact_tiny());
- N with b a power of two beside a and c hundreds of binades below it,
  within 2^+-256 and within the band (spread()): where q's low part is
  small, the check's corrections fall below 2^-1022 unless the band
  keeps them above it, and raise underflow where no root deserves it;
- the bounds of the rescaled path (scaled()), as grids;
- N draws of each kind of property.py's generators;
- N equations with c one to three units of 2^-1074 and two subnormal
  roots of about one size, where the exact step's sums have terms of
  every size at the bottom of the range;
- near-double equations built with a root a hair from halfway between
  two doubles (lattice()), where only exact products round it right;
- 2N with two roots far apart, the scaled A and C about 2^T for T about
  2^-900 (where the check goes over to check_tiny) and far on either
  side, the small root within 2^-40 ulp of a midpoint or a double, and
  some with the large root about 2^1024 (tiny_ac());
- 2N with roots on a double or 2^-60 to 2^-30 ulp from one, on either
  side (doubles()), where the directed modes change their rounding:
  ordinary, about 2^+-256, subnormal, about 2^-1022, the largest
  double and 2^1024;
- N with one root, exact, inexact or beyond the range (singles());
- coefficients not all finite (special()).
The count must be the exact one, whatever the mode, and every root the
exact one rounded in the mode, sign and all: one root -b/(2a) (NaN where
a = b = 0), two roots the exact roots of the coefficients as given
(beyond the range inf, or the largest double where the mode rounds
toward zero; subnormals at their own precision).  No root leaves the
outputs alone.  Where a coefficient is not finite, only the flags and
the environment are checked.  With --flags, the flags raised must be
exactly those exact.deserved gives (inexact aside); with --trap, a trap
must come exactly where it gives one, on one of them, and the roots must
be right where none does; with --prior, the flags raised before the call
must still be raised after it.  The core must return with the rounding
mode, flush bits and trap masks it was called with, always.
"""
import argparse
import math
import os
import random
import shlex
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import core_h  # noqa: E402
import exact  # noqa: E402
import property as prop  # noqa: E402

# The core takes well under a second for all; one that hangs fails after this.
SECONDS = 60
REFUSED, SKIP = 3, 77  # roots_dump: an option this machine cannot give; CTest: skipped


def grid():
    low, high = 2.0 ** -core_h.BAND, 2.0 ** core_h.BAND
    v = [5e-324, 2.0 ** -1022, math.nextafter(low, 0), low,
         math.nextafter(high, 0), high, 2.0 ** 1022, sys.float_info.max, 1.0]
    v = [0.0] + v
    v += [-x for x in v]
    return [(a, b, c) for a in v for b in v for c in v]


def scaled():
    """Where the rescaled equation is solved and checked as it stands: A and
    C (about sqrt(|a*c|/b^2), b the larger) on both sides of 2^-900, below
    which its quotients work on significands, and of 2^-300, below which
    it is solved with the flush mode read, as it is for B about 2^-300
    times A and C; and roots placed about the smallest normal double,
    where 2^k comes last, and about the largest."""
    m = [1.0, 1.5, math.nextafter(2.0, 0)]
    out = []
    for e in (-299, -300, -301, -898, -899, -900, -901, -902, -1000, -1070):
        for ma in m:
            for mc in m:
                for sa, sb, sc in ((1, 1, 1), (1, -1, -1), (-1, 1, 1), (1, 1, -1)):
                    out.append((sa * ma * 2.0 ** e, sb * 1.0, sc * mc * 2.0 ** e))
    for e in (-299, -300, -301):
        for mb in m:
            for sb in (1, -1):
                out.append((2.0 ** 600, sb * mb * 2.0 ** (600 + e), -1.5 * 2.0 ** 600))
    for e in range(-1026, -1017):
        for mc in m + [math.nextafter(1.0, 2), math.nextafter(1.0, 0) * 2]:
            for sc in (1, -1):
                out.append((2.0 ** 400, 3 * 2.0 ** 400, sc * mc * 2.0 ** (400 + e)))
                out.append((2.0 ** -600, -(2.0 ** -600), sc * mc * 2.0 ** (-600 + e)))
    for e in range(1020, 1025):
        for mb in m + [math.nextafter(1.0, 2)]:
            out.append((2.0 ** -400, mb * 2.0 ** (e - 400), 2.0 ** -400))
            out.append((-(2.0 ** -700), mb * 2.0 ** (e - 700), 2.0 ** 300))
    return out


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


def spread(count):
    """b = +-2^eb and a, c of any significand, exponents such that b*b
    dwarfs a*c: half within 2^+-256, half within the band"""
    rng = random.Random(17)
    out = []
    for i in range(count):
        top = 255 if i % 2 else core_h.BAND - 1
        eb = rng.randint(top * 2 // 5, top)
        b = prop.sign(rng) * 2.0 ** eb
        out.append((prop.anyexp(rng, -top, -top * 2 // 5), b, prop.anyexp(rng, -top, -top * 2 // 5)))
    return out


def exact_tiny():
    """roots r1, r2 of m*2^-1074 exactly, below 2^-1021, with normal
    coefficients (a about 2^1023): no underflow is due for either, the
    subnormal one included"""
    out = []
    for ea in range(1015, 1024):
        for m1 in (2 ** 51, 3 * 2 ** 51, 5 * 2 ** 50, 2 ** 52, 7 * 2 ** 49, 2 ** 51 + 2 ** 40, 3 * 2 ** 50):
            for m2 in (2 ** 52, 3 * 2 ** 51, 2 ** 53 - 2 ** 30, 2 ** 52 + 2 ** 45, 5 * 2 ** 50):
                a, r1, r2 = Fraction(2) ** ea, Fraction(m1, 2 ** 1074), Fraction(m2, 2 ** 1074)
                b, c = -a * (r1 + r2), a * r1 * r2
                if Fraction(float(b)) == b and Fraction(float(c)) == c and c >= 2 ** -1022:
                    out += [(s * float(a), s * float(b), s * float(c)) for s in (1, -1)]
    return out


# Equations once answered wrong, each for its own reason: the count in a
# directed mode; a root beyond the range upward; a root below the
# smallest subnormal downward; a subnormal root one off downward; an
# overflow from the zero root's sign; an underflow on the ordinary path;
# the flags lost under FTZ or DAZ.
REPORTED = [(1.0, -1304.6210146682886, 425508.99797852867)] + [tuple(map(float.fromhex, t.split())) for t in (
    "-0x1.5317c24f30a29p-118 -0x1.a4c0d3adf5cbep+936 0x1.2e2cc6bab0469p+550",
    "0x1.a9275e5c991d4p-932 -0x1.50f068cad8833p+832 -0x1.4f8f2d8319d88p-497",
    "-0x1.d1b3d79b206a8p+637 0x1.44339631fe07cp+11 -0x0.000003271a02ep-1022",
    "0x1.c5889b735fecep+1023 0x1.ff3780df1f1dfp+25 -0x0p+0",
    "-0x1.aaa33328094b4p-223 0x1p+138 0x1.76a985e93f82ep-213",
    "0x1p-1000 0x1p+1000 0x1p+0")]


def quotient_near(rng, t, half):
    """b, c doubles in [1, 2) with c/b within t/2^105 of a double of [1, 2)
    (half: of the midpoint of two), t a small nonzero integer: B, C
    integers of 53 bits with C*2^53 - B*N = -t, N = 2m (+1 for half),
    B = t/N mod 2^53 where N is odd, else by 2^53 C = B*N + ... with m's
    power of two taken out"""
    while True:
        n = rng.randrange(2 ** 52, 2 ** 53) * 2 + (1 if half else 0)   # (c/b)*2^53 about n
        odd, z = n, 0
        while odd % 2 == 0:
            odd, z = odd // 2, z + 1
        B = t * pow(odd, -1, 2 ** 53) % 2 ** 53      # B*odd = t (mod 2^53)
        if not 2 ** 52 <= B < 2 ** 53:
            continue
        C, r = divmod(B * odd - t, 2 ** 53)          # C*2^53 = B*odd - t
        C <<= z                                      # c/b = C/B, within t*2^z/(B*2^53) of n/2^53
        if r == 0 and 2 ** 52 <= C < 2 ** 53:
            return B / 2.0 ** 52, C / 2.0 ** 52


def tiny_ac(count):
    """Two roots far apart, b about 1 and sqrt(|a*c|) about 2^T, so the
    scaled A and C are about 2^T: T on both sides of 2^-900, where the
    check goes over to check_tiny, and far below and above it; the small
    root, -c/b to within |a*c|/b^2 of it, within 2^-40 ulp of a midpoint
    or of a double, on either side"""
    rng = random.Random(19)
    out = []
    targets = (-1010, -1000, -990, -903, -902, -901, -900, -899, -898, -850, -600, -97, -96, -95)
    for i in range(max(count, len(targets))):
        T = targets[i % len(targets)]
        ec = rng.randint(-1020, min(-100, 1000 + 2 * T))  # the small root's binade, 2^-ea the large one's
        ea = 2 * T - ec
        t = rng.choice((1, -1)) * rng.randint(1, 2 ** 12)
        b, c = quotient_near(rng, t, i % 2 == 0)
        sb, sa = prop.sign(rng), prop.sign(rng)
        out.append((sa * math.ldexp(1 + rng.random(), ea), sb * b, -sb * math.ldexp(c, ec)))
    for i in range(count // 4):  # the large root -b/a about 2^1024, where 2^k takes it past the range or not
        ea, T = rng.randint(-1026, -1022), rng.randint(-1000, -902)
        b, c = quotient_near(rng, rng.choice((1, -1)) * rng.randint(1, 2 ** 12), i % 2 == 0)
        sb = prop.sign(rng)
        out.append((prop.sign(rng) * math.ldexp(1 + rng.random(), ea), sb * b, -sb * math.ldexp(c, 2 * T - ea)))
    return out


def tiny(count):
    """c one to three units of 2^-1074, both roots subnormal and alike in
    size: at the midpoints near them a*M*M, b*M and c are all about 2^-1074,
    c often the largest, the others a bit or two below it"""
    rng = random.Random(11)
    out = []
    while len(out) < count:
        c = prop.sign(rng) * rng.randint(1, 3) * 2.0 ** -1074
        e1 = rng.randint(-1047, -1023)
        e2 = rng.randint(max(-1047, -2094 - e1), -1023)
        r1, r2 = prop.anyexp(rng, e1, e1), prop.anyexp(rng, e2, e2)
        a = float(Fraction(c) / (Fraction(r1) * Fraction(r2)))
        b = float(-Fraction(a) * (Fraction(r1) + Fraction(r2)))
        if math.isfinite(a) and b != 0 and exact.case(a, b, c) == 2:
            out.append((a, b, c))
    return out


def sqrt2(s, e):
    """x with x*x = s (mod 2^e), for s = 1 (mod 8), lifted a bit at a time"""
    x = 1
    for i in range(3, e):
        if (x * x - s) >> i & 1:
            x += 1 << (i - 1)
    return x


def lattice_eq(a, B, C):
    """a*x^2 + b*x + c with b = B/2^53, c = C/2^106, which must be doubles"""
    abc = (float(a), float(Fraction(B, 2 ** 53)), float(Fraction(C, 2 ** 106)))
    assert Fraction(abc[1]) * 2 ** 53 == B and Fraction(abc[2]) * 2 ** 106 == C
    return abc


def pair(w, g, k):
    """(X - 2w)^2 - g^2 + k: F(2w +- g) = k"""
    return lattice_eq(1, -4 * w, 4 * w * w - g * g + k)


def general(rng, ks):
    """a up to 2^53, k one of ks: m drawn until F'(m) = 2am + B < 2^43 a"""
    while True:
        m = rng.randrange(2 ** 53 + 1, 2 ** 54, 2)
        inv = pow(m, -2, 2 ** 55)
        for k in ks:
            a = k * inv % 2 ** 55                # F(m) = k (mod 2^55), B a multiple of 2^55
            if a >= 2 ** 53:
                continue
            am2 = a * m * m
            mod = 2 ** (am2.bit_length() - 108)  # C a multiple of 2^55 mod
            t = -(2 * a * m >> 55)               # B/2^55 where F'(m) = 0
            B = (t + ((k - am2 >> 55) * m * inv - t + mod // 2) % mod - mod // 2) << 55
            if abs(2 * a * m + B) < 2 ** 43 * a and abs(k - am2 - B * m) < mod << 108:
                return lattice_eq(a, B, k - am2 - B * m)


def lattice():
    """Near-double equations with a root a hair from halfway.  With
    M = m/2^53 halfway between two doubles in [1, 2) (m odd), integers a,
    B and C (a, b = B/2^53 and c = C/2^106 doubles) give
    F(m) = a*m^2 + B*m + C = f(M)*2^106 = k, a small integer.  With
    s = F'(m)/a small, the roots lie about s apart (in units of 2^-53),
    the one near M k/(a*s) from it, and an error e in the discriminant
    moves both by about e/(4*a*a*s).  For a > 0, k < 0 puts M between the
    roots, where an error that shrinks the discriminant pulls the root
    across M once e > 4*a*|k|; k > 0 puts M outside, where it pushes the
    root away.  A split that rounds the square of a low half shrinks it
    (the square of an integer rounds down) by a unit in the last place of
    B, squared: 16 where a = 1, enough for k = -3.  The equations:
    - a = 1, F(X) = (X - 2w)^2 - g^2 + k, F(2w +- g) = k: B = -4w and C
      are doubles where 4w^2 = g^2 - k (mod 2^55).  k = -3 and 5
      (5 mod 8, so that w is odd), the roots |k|/(4g) ulps from halfway.
      Either w is a 2-adic square root for a drawn g (2^28 to 2^41), kept
      where the low 28 bits of w, signed, pass 2^26.5: a split that
      leaves 25 bits to the high half, a bit short, rounds their square.
      Or g is one for w = 2^53 - o, o odd in (2^26.5, 2^27): B's
      significand 2 - o*2^-52 lies within 2^-25 of 2, where a split
      constant a little above 2^27 + 1 already leaves 25 bits to the high
      half, and -o to the low one.
    - a up to 2^53, k = -1, -2, 1, 2: about 2^-90 ulps from halfway, for
      the exact step to decide, where an error in either product shows.
    Each as it stands, scaled by 2^-700, and with the roots scaled by
    2^300 and by 2^-450 (the rescaled path); b negated in half of them."""
    rng = random.Random(13)
    base = []
    for k, r in ((-3, 1), (5, 3)):  # g = +-r (mod 16): g^2 - k = 4 (mod 32)
        for e in (28, 34, 40):
            low = 0
            while min(low, 2 ** 28 - low) < 2 ** 26.5:
                g = rng.randrange(2 ** e, 2 ** (e + 1)) & -16 | rng.choice((r, 16 - r))
                w = sqrt2((g * g - k) // 4 % 2 ** 53, 53)
                low = w % 2 ** 28
            base += [pair(x % 2 ** 52 + 2 ** 52, g, k) for x in (w, -w)]
        for _ in range(2):
            g = 2 ** 42
            while g >= 2 ** 42:
                o = rng.randrange(int(2 ** 26.5) | 1, 2 ** 27, 2)
                x = sqrt2((4 * o * o + k) % 2 ** 55, 55)
                g = min(x % 2 ** 54, -x % 2 ** 54)
            base.append(pair(2 ** 53 - o, g, k))
    base += [general(rng, ks) for ks in ((-1, -2), (1, 2)) * 2]
    out = []
    for a, b, c in base:
        for s, t, sb in ((0, 0, 1), (-700, 0, -1), (0, 300, 1), (400, -450, -1)):
            out.append((a * 2.0 ** s, sb * b * 2.0 ** (s + t), c * 2.0 ** (s + 2 * t)))
    return out


def dyadic(x):
    """x = m*2^k, m odd: (m, k) for a rational x != 0 whose denominator is a power of two"""
    n, d = abs(x.numerator), x.denominator
    z = (n & -n).bit_length() - 1
    return n >> z, z - (d.bit_length() - 1)


def monic(rng, b, c):
    """a*x^2 + a*b*x + a*c, a = +-2^p with p drawn where all three are
    doubles (None if there is none), half the time so that one of them
    sits at the ends of the range solved unscaled, 2^+-256"""
    lo, hi = -1074, 1023
    for v in (b, c):
        if v:
            m, k = dyadic(v)
            lo, hi = max(lo, -1074 - k), min(hi, 1024 - m.bit_length() - k)
            if m.bit_length() > 53:
                return None
    if lo > hi:
        return None
    p = rng.randint(lo, hi)
    if rng.random() < 0.5:
        v = rng.choice([v for v in (Fraction(1), b, c) if v])
        t = rng.choice((-258, -257, -256, 255, 256, 257)) - exact.ilog2(v)
        p = t if lo <= t <= hi else p
    a = prop.sign(rng) * exact.pow2(p)
    return float(a), float(a * b), float(a * c)


def ulp(x):
    """the unit in the last place of x (2^-1074 below 2^-1022), any size"""
    return exact.pow2(max(exact.ilog2(x), -1022) - 52)


TOP, BOTTOM = exact.pow2(1024), exact.TINY
TARGETS = [  # where a root lies
    lambda rng: Fraction(prop.anyexp(rng, -20, 20)),
    lambda rng: Fraction(prop.anyexp(rng, -1000, 1000)),
    lambda rng: Fraction(prop.anyexp(rng, *rng.choice(((-262, -250), (250, 262))))),
    lambda rng: rng.randint(1, 2 ** 52 - 1) * ulp(BOTTOM),                       # subnormal
    lambda rng: rng.choice((ulp(BOTTOM), BOTTOM - ulp(BOTTOM), BOTTOM, BOTTOM + ulp(BOTTOM))),
    lambda rng: rng.choice((exact.MAX, exact.MAX - ulp(exact.MAX), TOP / 2, TOP)),  # TOP: 2^1024
]


def doubles(count):
    """Roots on a double or a hair from one, where the directed modes
    change their rounding: the largest and smallest normal doubles, the
    smallest subnormal and 2^1024 among them.  Within a hair: with X
    and S doubles, |S| = h ulp(X), one of them a power of two,
    x^2 - X x + X S has roots X - S - S^2/X - ... and S + S^2/X + ...,
    h ulps from X and about h from S, on either side (h = 2^-60 to
    2^-30); on one: the roots T and U = +-2^k, x^2 - (T + U) x + T U,
    where T + U is a double.  Each times +-2^p, p where all three
    coefficients are doubles."""
    rng = random.Random(17)
    out = []
    while len(out) < count:
        t = prop.sign(rng) * rng.choice(TARGETS)(rng)
        way = rng.randrange(3)
        for _ in range(4):  # about 2^-1074, only the hairs of 2^-51 and less fit
            h, s = exact.pow2(-rng.randint(30, 60)), prop.sign(rng)
            if way == 0:    # t the root near X
                abc = monic(rng, -t, t * s * h * ulp(t))
            elif way == 1:  # t the root near S
                x = s * exact.pow2(exact.ilog2(t * t / (h * ulp(t))))
                abc = monic(rng, -x, x * t)
            else:           # t a root
                k = exact.ilog2(ulp(t))
                u = s * exact.pow2(rng.randint(k, k + 53))
                abc = monic(rng, -(t + u), t * u)
            if abc:
                break
        if abc and exact.case(*abc) == 2:
            out.append(abc)
    # the roots 2^-1074 and 2^-1022, which few draws reach
    return out + [(2.0 ** 1023, sb * (2 + 2.0 ** -51), 2.0 ** -1073) for sb in (-1, 1)]


def rounded(x):
    """x rounded to a double, None beyond the range"""
    try:
        return float(x)
    except OverflowError:
        return None


def singles(count):
    """One root -b/(2a) on or about a target t (as doubles() has them,
    and beyond 2^1024 up to 2^1049), p and b's exponent drawn where the
    coefficients are doubles: with a = +-2^p, b = -2at and c = b^2/(4a)
    rounded, a normal double, d is exactly 0 and the root is t, exact or
    beyond the range; with c = 0 and |b| < 2^-10, d = b^2 counts as zero
    for rootquiet (roots 0 and -b/a for the others), and a drawn about
    -b/(2t) puts the root on t where a is a power of two, off it where
    not"""
    rng = random.Random(19)
    beyond = [lambda rng: exact.pow2(rng.randint(1024, 1049))]
    out = []
    while len(out) < count:
        t = prop.sign(rng) * rng.choice(TARGETS + beyond)(rng)
        e, abc = exact.ilog2(t), None
        if rng.random() < 0.5:  # c = a t^2 normal, b = 2at a double
            lo, hi = max(-1074, -1022 - 2 * e, -1075 - e), min(1023, 1022 - 2 * e, 1022 - e)
            if lo <= hi:
                a = prop.sign(rng) * exact.pow2(rng.randint(lo, hi))
                b = rounded(-2 * a * t)
                c = b and rounded(Fraction(b) ** 2 / (4 * a))
                abc = (float(a), b, c) if c and exact.TINY <= abs(Fraction(c)) else None
        else:                   # a = -b/(2t) a double
            lo, hi = max(-300, e - 1072), min(-11, e + 1023)
            if lo <= hi:
                b = Fraction(prop.anyexp(rng, lo, hi))
                a = -b / (2 * t)
                if rng.random() < 0.5:
                    a = exact.pow2(exact.ilog2(a)) * (1 if a > 0 else -1)
                a = rounded(a)
                abc = (a, float(b), 0.0) if a else None
        if abc and exact.case(*abc, core_h.QUIET_TOLERANCE) == 1:
            out.append(abc)
    return out


def special():
    """coefficients not all finite: only the flags and the environment are checked"""
    v = [math.inf, -math.inf, math.nan, 0.0, -0.0, 1.0, -1.0, sys.float_info.max, 5e-324]
    return [(a, b, c) for a in v for b in v for c in v if not all(map(math.isfinite, (a, b, c)))]


def same(x, y):
    return x == y and math.copysign(1, x) == math.copysign(1, y) or math.isnan(x) and math.isnan(y)


def wanted(abc, tol, mode="nearest"):
    """count, then the roots, rounded in mode (NaN for none)"""
    n, x, _ = exact.answers(*abc, (tol,), (mode,))[mode][0]
    return n, x


def verdict(abc, tol, row, want, opts):
    """what is wrong with roots_dump's row for the equation, or None;
    want is the reference's (count, roots, flags), None where a
    coefficient is not finite"""
    f = row.split()
    n, x = int(f[0]), (float.fromhex(f[1]), float.fromhex(f[2]))
    tail = dict((t.split("=") + [""])[:2] for t in f[6:])
    trap = tail.get("trap")
    bad = [t for t in ("env-changed", "prior-lost") if t in tail]
    if want is None:  # invalid for a NaN root the core returns, or may trap on
        due = "" if any(map(math.isnan, abc)) else "i"
        flags = exact.letters(exact.deserved(*abc, tol, got=(n, *x))) if trap is None else "?"
        if trap is None and opts.trap and flags != "-":
            bad.append("no trap, but flags %s" % flags)
    else:
        flags = exact.letters(want[2])
        due = flags.strip("-")
        if trap is None and (n != want[0] or not all(map(same, x, want[1]))):
            bad.append("roots")
        if trap is None and opts.trap and due:
            bad.append("no trap, wanted one of %s" % due)
    if trap is not None and trap not in due:
        bad.append("trap=%s, wanted %s" % (trap, "one of " + due if due else "none"))
    if trap is None and opts.flags and tail.get("flags") != flags:
        bad.append("flags")
    if not bad:
        return None
    head = "%d %s" % (want[0], " ".join(map(float.hex, want[1]))) if want else "-"
    return "FAIL %s tol %g: %s\n  want %s flags=%s\n  got  %s" % (
        " ".join(map(float.hex, abc)), tol, ", ".join(bad), head, flags, " ".join(f[:3] + f[6:]))


def options(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runner", type=shlex.split, default=[])
    ap.add_argument("dump")
    ap.add_argument("--count", type=int, default=150)
    ap.add_argument("--variant", action="append", choices=("split", "fused"))
    ap.add_argument("--round", action="append", choices=exact.MODES)
    for o in ("ftz", "daz", "flags", "prior", "trap"):
        ap.add_argument("--" + o, action="store_true")
    return ap.parse_args(argv)


def main():
    opts = options(sys.argv[1:])
    count = opts.count
    finite = (REPORTED + grid() + scaled() + spread(count) + drawn(count) + tiny(count) + exact_tiny() + lattice()
              + tiny_ac(2 * count) + doubles(2 * count) + singles(count))
    eqs = [(abc, tol) for abc in finite + special() for tol in core_h.TOLERANCES]
    text = "".join("%s %s %s %s\n" % (*map(float.hex, abc), float.hex(tol)) for abc, tol in eqs)
    modes = opts.round or ["nearest"]
    want = {m: [] for m in modes}
    for abc in finite:
        for m, rows in exact.answers(*abc, core_h.TOLERANCES, modes).items():
            want[m] += rows
    env = ["--" + o for o in ("ftz", "daz", "flags", "prior", "trap") if getattr(opts, o)]
    failed = 0
    for mode in modes:
        for variant in opts.variant or [None]:
            cmd = [*opts.runner, opts.dump, *(["--round", mode] if opts.round else []), *env,
                   *([variant] if variant else [])]
            try:
                p = subprocess.run(cmd, input=text, capture_output=True, text=True, timeout=SECONDS)
            except subprocess.TimeoutExpired:
                print("core_exact: no answer in %d s: a root search that does not end" % SECONDS)
                return 1
            if p.returncode == REFUSED:
                print("core_exact: skipped: %s" % p.stderr.strip())
                return SKIP
            out = p.stdout.splitlines()
            if p.returncode or len(out) != len(eqs):
                print("FAIL %s: status %d, %d rows for %d equations\n%s" % (
                    " ".join(cmd), p.returncode, len(out), len(eqs), p.stderr))
                return 1
            bad = 0
            for (abc, tol), row, w in zip(eqs, out, want[mode] + [None] * (len(eqs) - len(want[mode]))):
                v = verdict(abc, tol, row, w, opts)
                if v:
                    bad += 1
                    if bad <= 20:
                        print(v)
            print("core_exact %s: %d passed, %d failed" % (" ".join(cmd[len(opts.runner) + 1:]) or "(plain)",
                                                           len(eqs) - bad, bad))
            failed += bad
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
