"""Random equations through every edition (e2e.EDITIONS), checked
against the exact reference in exact.py.

usage: property.py BUILD_DIR [--seed N] [--count N] [--variants ROOTS_DUMP]

Coefficients are doubles over the whole range, drawn by kind: any
exponent (subnormals included), hundreds of decades between them, easy
equations scaled by 2^k or 10^k, roots near the ends of the range,
products (x - r)(x - r - e) rounded to doubles near a double root,
roots a hair apart beside a six-digit rounding boundary,
exact double roots, a, b or c zero (either sign), and discriminants
near rootquiet's quiet_tolerance.  Each input goes, as repr() strings, to
every program; the whole standard output must be the exact text (prompt
lines, case line, and the roots as %g prints the nearest doubles: a
single root -b/(2a) correctly rounded, two roots the exact roots of the
coefficients as given, correctly rounded), with an empty standard error
and status 0.
An input passes when every program passes it.  With --variants, the
same inputs also go to the core's two variants of its arithmetic
(roots_dump split and fused), with and without the tolerance, in each
rounding mode (to nearest, upward, downward, toward zero; the programs
themselves run in to nearest): the two must give the same bits, the
count and roots the exact reference's in that mode.
"""
import argparse
import math
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import core_h  # noqa: E402
import e2e  # noqa: E402
import exact  # noqa: E402

CASE_LINE = [e2e.NO, e2e.ONE, e2e.TWO]
# name, separator, prompt, tolerance, announces the case
PROGRAMS = [(e.name, e.sep, e2e.PROMPT[p], exact.QUIET if e.quiet else 0, not e.quiet)
            for p, e in e2e.EDITIONS.items()]
EASY = [(1, -3, 2), (1, 2, 1), (1, 0, -1), (2, -3, 1), (1, -1, -1), (3, 4, 7),
        (1, 1e8, 1), (-1, 3, -2), (1, 0, -2.5e-7), (4, -4, 1)]


def anyexp(rng, lo=-1075, hi=1023):
    """a double of random sign with an exponent uniform in [lo, hi]"""
    x = math.ldexp(1 + rng.random(), rng.randint(lo, hi))
    return -x if rng.random() < 0.5 else x


def sign(rng):
    return rng.choice((-1, 1))


def gen_any(rng):
    return anyexp(rng), anyexp(rng), anyexp(rng)


def gen_alike(rng):
    """exponents close together anywhere in the range: any sign of d"""
    e = rng.randint(-1000, 1000)
    return tuple(anyexp(rng, e - 3, e + 3) for _ in range(3))


def gen_spread(rng):
    """hundreds of decades between the coefficients"""
    e = [rng.randint(-1074, 1023) for _ in range(3)]
    rng.shuffle(e)
    return tuple(anyexp(rng, x, x) for x in e)


def gen_scaled(rng):
    """an easy equation times 2^k or 10^k, or with x = 2^j y"""
    a, b, c = rng.choice(EASY)
    if rng.random() < 0.5:
        s = 2.0 ** rng.randint(-1070, 1020) if rng.random() < 0.5 else 10.0 ** rng.randint(-300, 300)
        return a * s, b * s, c * s
    j = rng.randint(-250, 250)
    s = 2.0 ** rng.randint(-500 + abs(j), 500 - abs(j))
    return a * s * 2.0 ** (2 * j), b * s * 2.0 ** j, c * s


def gen_near(rng):
    """a (x - r)(x - r - e), rounded: d near zero, either sign"""
    ea, er = rng.randint(-300, 300), rng.randint(-300, 300)
    a, r = anyexp(rng, ea, ea), anyexp(rng, er, er)
    e = r * math.ldexp(sign(rng) * rng.random(), -rng.randint(0, 60))
    return a, -a * (2 * r + e), a * r * (r + e)


def gen_digit(rng):
    """roots x1 and x1 (1 + e), e near 2^-26, with x1 a hair from halfway
    between two six-digit decimals: d is then mostly the rounding error
    of b*b and 4*a*c, and a root computed from it prints another sixth
    digit about one time in ten"""
    ea = rng.randint(-300, 300)
    a = anyexp(rng, ea, ea)
    r = sign(rng) * (rng.randint(10 ** 5, 10 ** 6 - 1) + 0.5) * 10.0 ** rng.randint(-60, 60)
    x1 = r * (1 + math.ldexp(sign(rng) * rng.random(), -rng.randint(27, 29)))
    x2 = x1 * (1 + math.ldexp(sign(rng) * (1 + rng.random()), -rng.randint(25, 26)))
    return a, -a * (x1 + x2), a * x1 * x2


def gen_double(rng):
    """a (x - r)^2 with short significands: d exactly zero, a up to 2^1023"""
    ea = rng.randint(-1000, 1014) if rng.random() < 0.8 else 1014
    er = rng.randint((-1040 - ea) // 2, (1000 - ea) // 2) - 10
    a = sign(rng) * rng.randint(1 if ea < 1014 else 512, 1023) * 2.0 ** ea
    r = sign(rng) * rng.randint(1, 1023) * 2.0 ** er
    return a, -2 * a * r, a * r * r


def gen_zero(rng):
    """one or two of a, b, c zero, +0 or -0 (never a and b both)"""
    abc = gen_any(rng) if rng.random() < 0.5 else gen_alike(rng)
    k = rng.choice(["a", "b", "c", "ac", "bc"])
    return tuple(sign(rng) * 0.0 if n in k else x for n, x in zip("abc", abc))


def gen_subnormal(rng):
    """at least one coefficient below 2^-1022"""
    x = [anyexp(rng, -1075, -1023), anyexp(rng, -1075, -1023), anyexp(rng)]
    rng.shuffle(x)
    return tuple(x)


def gen_quiet(rng):
    """d_hat near the double quiet_tolerance, or below it with a near the largest double"""
    k, u = rng.randint(-4, 4), rng.random()
    if u < 0.2:
        return anyexp(rng, 1023, 1023), anyexp(rng, -60, -10), 0.0
    if u < 0.6:
        a = anyexp(rng, -300, 300)
        c = -core_h.QUIET_TOLERANCE / (4 * a) * (1 + k * 2.0 ** -52)
        return a, 0.0, c
    return anyexp(rng, -300, 300), sign(rng) * math.sqrt(core_h.QUIET_TOLERANCE) * (1 + k * 2.0 ** -52), 0.0


def gen_edge(rng):
    """a root near the subnormal range or near the largest double"""
    eb = rng.randint(-300, 300)
    b = anyexp(rng, eb, eb)
    if rng.random() < 0.5:
        ec = eb + rng.randint(-1080, -1015)
        return anyexp(rng, eb - 2, eb + 2), b, anyexp(rng, ec, ec)
    ea = eb - rng.randint(1015, 1030)
    return anyexp(rng, ea, ea), b, anyexp(rng, eb - 2, eb + 2)


def halfway(rng, e):
    """within a hair of the midpoint between two doubles below 2^(e+1);
    subnormals below e = -1022; the last midpoint, the overflow bound"""
    m = rng.randint(2 ** 52, 2 ** 53 - 1) if e >= -1022 else rng.randint(0, 2 ** 52 - 1)
    if e == 1023 and rng.random() < 0.5:
        m = 2 ** 53 - 1
    hair = rng.choice((0, 1, -1)) * Fraction(1, 2 ** rng.randint(8, 60))
    return sign(rng) * (m + Fraction(1, 2) + hair) * Fraction(2) ** (max(e, -1022) - 52)


def digit_halfway(rng, e):
    """within a hair of an ulp of halfway between two six-digit decimals"""
    x = (rng.randint(10 ** 5, 10 ** 6 - 1) + Fraction(1, 2)) * Fraction(10) ** (e - 5)
    return sign(rng) * x * (1 + rng.choice((1, -1)) * Fraction(rng.random()) / 2 ** 53)


HALF = [  # where the root lies: the root's exponent, b's exponent
    lambda rng: (halfway, rng.randint(-40, 40), rng.randint(-40, 40)),
    lambda rng: (halfway, rng.randint(-20, 20), rng.choice((-257, -256, 255, 256))),
    lambda rng: (halfway, rng.randint(-1074, -1023), rng.randint(-50, 10)),
    lambda rng: (halfway, rng.randint(1015, 1023), rng.randint(-50, 10)),
    lambda rng: (digit_halfway, rng.randint(-30, 30), rng.randint(-40, 40)),
]


def gen_half(rng):
    """a root within a hair of where its rounding changes: halfway between
    two doubles (ordinary sizes, coefficients at the scaling bounds,
    subnormal, near overflow) or two six-digit decimals.  The other
    coefficients follow from it, so that the one rounded last moves the
    root little: c for the root near -b/a, a for the root near -c/b."""
    while True:
        near, e, eb = rng.choice(HALF)(rng)
        x, b = near(rng, e), Fraction(anyexp(rng, eb, eb))
        rho = 1 + sign(rng) * Fraction(1, 2 ** rng.randint(6, 50))
        try:
            if rng.random() < 0.5:
                a = float(-b / x * rho)
                c = float(-x * (Fraction(a) * x + b))
            else:
                c = float(-b * x * rho)
                a = float(-(b * x + Fraction(c)) / (x * x))
        except OverflowError:
            continue
        abc = (a, float(b), c)
        if a != 0 and c != 0 and exact.case(*abc) == 2:
            return abc


KINDS = [gen_any, gen_edge, gen_alike, gen_spread, gen_scaled, gen_near, gen_digit,
         gen_double, gen_zero, gen_subnormal, gen_quiet, gen_digit, gen_half, gen_half]


def wanted(abc, tol, announces):
    """the exact text after the prompt for one program"""
    n = exact.case(*abc, tol)
    head = CASE_LINE[n] if announces else ""
    if n == 0:
        return head
    if n == 1:
        return head + e2e.one("%g" % exact.single_root(abc[0], abc[1]))
    return head + e2e.two(*("%g" % x for x in exact.nearest(*abc)))


def check(build, prog, sep, prompt, tol, announces, abc):
    """None if the run is right, else a description of what is wrong"""
    data = sep.join(map(repr, abc)) + "\n"
    p = subprocess.run([os.path.join(build, prog, prog)], input=data.encode(),
                       capture_output=True, timeout=10)
    out, err = p.stdout.decode("latin-1"), p.stderr.decode("latin-1")
    want = prompt + wanted(abc, tol, announces)
    if out == want and p.returncode == 0 and err == "":
        return None
    return "FAIL %s %r\n  want %r\n  got  %r status %d stderr %r" % (
        prog, data, want[len(prompt):], out[len(prompt):] if out.startswith(prompt) else out,
        p.returncode, err)


def variants(dump, inputs):
    """the inputs on which roots_dump's split and fused variants differ,
    or differ from the exact reference, in any rounding mode"""
    tols = (0.0, core_h.QUIET_TOLERANCE)
    rows = ["%r %r %r %r" % (*abc, tol) for abc in inputs for tol in tols]
    want = {m: [] for m in exact.MODES}
    for abc in inputs:
        for m, answers in exact.answers(*abc, tols, exact.MODES).items():
            want[m] += answers
    data = "".join(r + "\n" for r in rows).encode()
    bad = []
    for mode in exact.MODES:
        out = [subprocess.run([dump, "--round", mode, v], input=data, capture_output=True,
                              check=True).stdout.decode().splitlines() for v in ("split", "fused")]
        if not len(out[0]) == len(rows) == len(out[1]):
            return bad + ["FAIL variants %s: %d rows, %d and %d answers" %
                          (mode, len(rows), len(out[0]), len(out[1]))]
        for r, s, f, (n, x, _) in zip(rows, *out, want[mode]):
            got = s.split()[:3]
            if s != f or int(got[0]) != n or [float.fromhex(y).hex() for y in got[1:]] != [y.hex() for y in x]:
                bad.append("FAIL variants %s %s\n  want  %d %s %s\n  split %s\n  fused %s" % (
                    mode, r, n, x[0].hex(), x[1].hex(), s, f))
    return bad


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build")
    ap.add_argument("--seed", type=int, default=20240)
    ap.add_argument("--count", type=int, default=600)
    ap.add_argument("--variants", metavar="ROOTS_DUMP")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    passed = failed = 0
    inputs = []
    for i in range(args.count):
        abc = (0.0, 0.0, 0.0)
        while abc[0] == abc[1] == 0 or not all(map(math.isfinite, abc)):
            abc = KINDS[i % len(KINDS)](rng)
        inputs.append(abc)
        bad = [r for r in (check(args.build, *p, abc) for p in PROGRAMS) if r]
        for r in bad:
            print(r)
        failed += bool(bad)
        passed += not bad
    if args.variants:
        differ = variants(args.variants, inputs)
        for r in differ:
            print(r)
        failed += len(differ)
    print("property: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
