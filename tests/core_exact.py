"""The core's roots to the last bit against the exact reference in
exact.py, through bench/roots_dump.

usage: core_exact.py [--runner CMD] ROOTS_DUMP [--count N] [--variant split|fused]

--runner runs ROOTS_DUMP through CMD, for example qemu-user for a cross
build.

Five sets of equations, each with rootspace's tolerance 0 and rootquiet's
quiet_tolerance (core_h.TOLERANCES):
- a grid: every triple of the values where the core changes its path,
  each with both signs: 0, the smallest subnormal, 2^-1022, both sides
  of 2^-256 and of 2^256 (the ends of the range solved unscaled), 2^1022,
  the largest double, and 1 for an ordinary neighbour;
- the bounds of the rescaled path (scaled()), as grids;
- N draws of each kind of property.py's generators;
- N equations with c one to three units of 2^-1074 and two subnormal
  roots of about one size, where the exact step's sums have terms of
  every size at the bottom of the range;
- near-double equations built with a root a hair from halfway between
  two doubles (lattice()), where only exact products round it right.
The count must be the exact one, and every root the nearest double,
sign and all: one root -b/(2a) correctly rounded (NaN where a = b = 0),
two roots the exact roots of the coefficients as given, correctly
rounded (inf beyond the range, subnormals at their own precision).  No
root leaves the outputs alone.
"""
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


def grid():
    v = [5e-324, 2.0 ** -1022, math.nextafter(2.0 ** -256, 0), 2.0 ** -256,
         math.nextafter(2.0 ** 256, 0), 2.0 ** 256, 2.0 ** 1022, sys.float_info.max, 1.0]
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


def same(x, y):
    return x == y and math.copysign(1, x) == math.copysign(1, y) or math.isnan(x) and math.isnan(y)


def wanted(abc, tol):
    """count, then the exact roots (floats where exact, else intervals)"""
    n = exact.case(*abc, tol)
    if n == 0:
        return 0, (math.nan, math.nan)
    if n == 1:
        x = math.nan if abc[0] == abc[1] == 0 else exact.single_root(abc[0], abc[1])
        return 1, (x, x)
    return 2, tuple(exact.nearest(*abc))


def main():
    argv, runner = sys.argv[1:], []
    if argv[:1] == ["--runner"]:
        runner, argv = shlex.split(argv[1]), argv[2:]
    variant = []
    if "--variant" in argv:  # split or fused: that variant of the core
        i = argv.index("--variant")
        variant, argv = argv[i + 1:i + 2], argv[:i] + argv[i + 2:]
    dump = argv[0]
    count = int(argv[2]) if argv[1:2] == ["--count"] else 150
    eqs = [(abc, tol) for abc in grid() + scaled() + drawn(count) + tiny(count) + lattice()
           for tol in core_h.TOLERANCES]
    text = "".join("%s %s %s %s\n" % (*map(float.hex, abc), float.hex(tol)) for abc, tol in eqs)
    try:
        out = subprocess.run([*runner, dump, *variant], input=text, capture_output=True, text=True, check=True,
                             timeout=SECONDS).stdout
    except subprocess.TimeoutExpired:
        print("core_exact: no answer in %d s: a root search that does not end" % SECONDS)
        return 1
    failed = 0
    for (abc, tol), row in zip(eqs, out.splitlines()):
        f = row.split()
        n, x = int(f[0]), (float.fromhex(f[1]), float.fromhex(f[2]))
        wn, wx = wanted(abc, tol)
        if n != wn or not all(map(same, x, wx)):
            failed += 1
            if failed <= 20:
                print("FAIL %s tol %g\n  want %d %s\n  got  %d %s" % (
                    " ".join(map(float.hex, abc)), tol, wn, " ".join(map(float.hex, wx)),
                    n, " ".join(f[1:3])))
    print("core_exact: %d passed, %d failed" % (len(eqs) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
