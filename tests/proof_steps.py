#!/usr/bin/env python3
"""The Gappa scripts model the code as it computes: each script's
definitions, evaluated in binary64 on concrete inputs drawn within its
hypotheses (tests/proof_model.py), give the values the core's steps
compute on the same inputs (tests/steps.cpp runs them, both variants),
bit for bit.  So a change to an operation, a constant or an order that a
script models fails here, as does a step that no longer computes what
its script says.  Beside them, with exact arithmetic as the reference:
sum_err exact, settle's side, unscale, scale and scales.

Inputs: random draws of each step's domain, the values the steps before
it hand on, and directed ones: where the rounding test (ziv) turns from
pass to fail, pairs of neighbouring inputs on both sides, so that a
change to anything the test sees moves one of them across.

usage: proof_steps.py STEPS PROOFS_DIR [--count N] [--seed S]
"""
import argparse
import math
import os
import random
import struct
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exact  # noqa: E402
from proof_model import Script, rn  # noqa: E402
from core_h import BAND  # noqa: E402  the smallest the trial's scaled coefficients may be, 2^-BAND

U = Fraction(1, 2 ** 53)
NAN = float("nan")


def key(x):
    """doubles in order as integers"""
    i = struct.unpack("<q", struct.pack("<d", x))[0]
    return i if i >= 0 else -(i & 0x7fffffffffffffff)


def unkey(i):
    return struct.unpack("<d", struct.pack("<q", i if i >= 0 else (-i) | -0x8000000000000000))[0]


ulp = math.ulp


class Draw:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def sig(self):
        """a significand in [1, 2): random, or near 1 or 2, or near the split's bits"""
        r = self.r
        k = r.randrange(7)
        if k == 0:
            return 1 + r.randrange(64) * 2.0 ** -52
        if k == 1:
            return 2 - (1 + r.randrange(64)) * 2.0 ** -52
        if k == 2:  # a run of ones about bit 26 or 27
            return 1 + (2 ** r.randrange(20, 30) - 1) * 2.0 ** -r.randrange(27, 53)
        if k == 3:  # within 2^-24 of 2: the split's halves at their widest
            return self.near2()
        return 1 + r.getrandbits(52) * 2.0 ** -52

    def near2(self):
        return 2 - self.r.randrange(2 ** 26, 2 ** 28) * 2.0 ** -52

    def num(self, lo, hi, sign=None):
        s = sign if sign is not None else self.r.choice((-1, 1))
        return s * math.ldexp(self.sig(), self.r.randint(lo, hi))


def hexs(x):
    return float.hex(float(x))


def agree(want, got):
    """want a Fraction, a float (inf, NaN) or None for anything"""
    if want is None:
        return True
    if isinstance(want, float):
        return (got != got and want != want) or got == want
    return got == got and not math.isinf(got) and Fraction(got) == want


class Scripts:
    def __init__(self, folder):
        g = lambda name: Script(os.path.join(folder, name + ".g"))
        self.disc, self.near, self.root_err = g("discriminant"), g("discriminant_near"), g("root_err")
        self.q, self.qa, self.cq, self.ziv = g("q"), g("sharpen_qa"), g("sharpen_cq"), g("ziv")
        self.prod = g("prod_err")

    # each step's values, as the scripts define them

    def decide(self, h, hl):
        """the test: h where it passes, else NaN (ziv.g)"""
        z = self.ziv.run(hA_=h, hlA_=hl)
        return z("hA") if z("vA") == z("hA") else NAN

    def discriminant(self, a, b, c):
        """solve: count, D, Dl; and the cancelled branch's hypotheses checked"""
        A, B, C = map(Fraction, (a, b, c))
        A4 = 4 * A
        v = self.disc.run(P_=B * B, S_=A4 * C,
                          ep=lambda v: (B * B - v("P")) / v("P") if v("P") else 0,
                          es=lambda v: (A4 * C - v("S")) / v("S") if v("S") else 0)
        d, S, P = v("d"), v("S"), v("P")
        if d < 0:
            return [0, None, None], None
        if d == 0:
            return [1, None, None], None
        if not d < S:
            return [2, d, v("Dl")], None
        w = self.near.run(B_=B, A4_=A4, C_=C, d_=lambda w: w("P") - w("S"))
        bad = None
        if not (w("d") == P - S and P / 2 < S < P):  # Sterbenz, and why it applies
            bad = "d < S but not P/2 < S < P with d = P - S exactly"
        return [2, w("D"), w("Dl")], bad

    def prod_err(self, x, y):
        """the fused product's error; exact, as that of the split one must be"""
        e = self.prod.run(x_=x, y_=y)("e")
        if e != Fraction(x) * Fraction(y) - Fraction(x * y):
            raise AssertionError("prod_err.g: e is not x*y - p for %r" % ((x, y),))
        return [e]

    def sqrt_step(self, D, Dl):
        v = self.root_err.run(D_=Fraction(D), Dl_=Fraction(Dl))
        return v("s"), v("t"), v("root_err")

    def roots(self, a, b, c, D, Dl):
        """t + e, the quotients q/a and c/q as w/A2 and C2/w (the same
        bits), and A2, C2: a and c times -2 sign(b)"""
        s, _, re = self.sqrt_step(D, Dl)
        v = self.q.run(absB_=abs(Fraction(b)), s_=s, es_=re)
        sign = 1 if math.copysign(1, b) < 0 else -1   # q = -sign(B)*|q|
        qh, a2, c2 = sign * v("qh"), 2 * sign * Fraction(a), 2 * sign * Fraction(c)
        xa = self.qa.run(n_=qh, d_=Fraction(a))("r")
        xc = self.cq.run(n_=Fraction(c), d_=qh)("r")
        if xa != self.qa.run(n_=v("t"), d_=a2)("r") or xc != self.cq.run(n_=c2, d_=v("t"))("r"):
            raise AssertionError("q.g: w/A2 or C2/w is not q/a or c/q for %r" % ((a, b, c),))
        return [v("t"), v("e"), xa, xc], float(a2), float(c2)

    def tiny(self, B, D, Dl):
        """check_tiny's q + ql, scaled by a power of two to [1, 2) as
        sharpen_qa gets it: q.g's -sign(B)*(qh, el)"""
        s, _, re = self.sqrt_step(D, Dl)
        v = self.q.run(absB_=abs(Fraction(B)), s_=s, es_=re)
        sign = 1 if math.copysign(1, B) < 0 else -1
        qh, el = sign * v("qh"), sign * v("el")
        k = Fraction(2) ** -exact.ilog2(qh)
        return [qh * k, el * k]

    def sharpen_qa(self, n, nl, a):
        v = self.qa.run(n_=Fraction(n), nl_=Fraction(nl), d_=Fraction(a), eta=0)
        return [v("r"), v("m2"), self.decide(v("h"), v("hl"))]

    def sharpen_cq(self, c, n, nl):
        v = self.cq.run(n_=Fraction(c), d_=Fraction(n), dl_=Fraction(nl), eta1=0, eta2=0)
        return [v("r"), v("m2"), self.decide(v("h"), v("hl"))]

    def ziv_step(self, r, l):
        v = self.qa.run(r=Fraction(r), l=Fraction(l))
        return [self.decide(v("h"), v("hl"))]


# -- the checks of exact values

def exact_sum(x, y):
    s = x + y
    return [Fraction(s), Fraction(x) + Fraction(y) - Fraction(s)]


def exact_settle(a, b, c):
    r = exact.nearest(a, b, c)
    xa, xc = (r[1], r[0]) if math.copysign(1, b) < 0 else (r[0], r[1])
    return [Fraction(xa), Fraction(xc)]


def exact_unscale(r, k):
    """r*2^k: NaN for NaN or where that is subnormal, inf beyond the range"""
    if r != r:
        return [NAN]
    x = Fraction(r) * Fraction(2) ** int(k)
    if abs(x) < Fraction(2) ** -1022:
        return [NAN]
    if abs(x) >= Fraction(2) ** 1024:
        return [math.copysign(math.inf, r)]
    return [x]


def exact_scale(x, n):
    r = exact.round_double(Fraction(x) * Fraction(2) ** int(n))
    return [r if math.isinf(r) else Fraction(r)]


def check_scales(args, got):
    """A, B, C are a*2^(j+k), b*2^j, c*2^(j-k), each rounded once; the
    larger of B*B and |A*C| in [2^-2, 2^4); A and C alike in exponent,
    or the one not zero in [1, 2)"""
    a, b, c = map(Fraction, args)
    A, B, C = map(Fraction, got[:3])
    j, k = int(got[3]), int(got[4])
    two = Fraction(2)
    xa, xb, xc = a * two ** (j + k), b * two ** j, c * two ** (j - k)
    for want, g in ((xa, A), (xb, B), (xc, C)):
        if Fraction(exact.round_double(want)) != g:
            return "not rounded once from the exact a*2^(j+k), b*2^j, c*2^(j-k)"
    m = max(xb * xb, abs(xa * xc))
    if m and not two ** -2 <= m < two ** 4:
        return "the larger of B*B and |A*C| outside [2^-2, 2^4)"
    if a and c and abs(exact.ilog2(xa) - exact.ilog2(xc)) > 1:
        return "A and C apart by more than a factor 4"
    if bool(a) != bool(c) and not 1 <= abs(xa or xc) < 2:
        return "the one of A and C not zero outside [1, 2)"
    return None


def check_trial(args, got, scaled):
    """trial_scales holds exactly where a and c are normal, b normal or 0,
    2^(j+k), 2^j and 2^(j-k) normal, A, C and B (unless 0) at least
    2^-BAND, and b (unless 0) at least 2^-1019 |a| by their exponents, with
    scales' j and k; and there it gives scales' A, B, C, j, k"""
    a, b, c = args
    A, B, C, j, k = scaled
    normal = lambda x: math.isfinite(x) and abs(x) >= 2.0 ** -1022
    low = 2.0 ** -BAND
    want = (normal(a) and normal(c) and (b == 0 or normal(b))
            and all(-1022 <= int(n) <= 1023 for n in (j + k, j, j - k))
            and abs(A) >= low and abs(C) >= low
            and (b == 0 or (abs(B) >= low and math.frexp(b)[1] - math.frexp(a)[1] >= -1019)))
    if bool(got[0]) != want:
        return "holds" if got[0] else "does not hold"
    if got[0] and list(map(hexs, got[1:])) != list(map(hexs, scaled)):
        return "not scales' A, B, C, j, k"
    return None


# -- the inputs

def disc_inputs(dr, count):
    out = []
    for i in range(count):
        kind = i % 5
        if kind == 0:   # anything on the ordinary path
            e = dr.r.choice((20, 250))
            out.append((dr.num(-e, e), dr.num(-e, e), dr.num(-e, e)))
        elif kind in (1, 2):  # S near P, either side: the cancelled branch
            a, b = dr.num(-30, 30), dr.num(-30, 30)
            t = dr.r.random() * 2.0 ** -dr.r.randint(1, 60)
            c = b * b / (4 * a) * (1 - t if kind == 1 else 1 + t)
            out.append((a, b, c))
        elif kind == 3:  # a or c zero, or b zero
            a, b, c = dr.num(-30, 30), dr.num(-30, 30), dr.num(-30, 30)
            z = dr.r.randrange(3)
            out.append((0.0 if z == 0 else a, 0.0 if z == 1 else b, 0.0 if z == 2 else c))
        else:   # a double root, or one a hair off it
            a, m = dr.num(-10, 10), dr.r.randrange(1, 1 << 20)
            out.append((a, -2 * a * m, a * m * m + dr.r.choice((0, 0, ulp(a * m * m), -ulp(a * m * m)))))
    return out


def bisect(f, lo, hi):
    """neighbouring doubles between lo and hi where f changes, f(lo) != f(hi)"""
    klo, khi, flo = key(lo), key(hi), f(lo)
    while abs(khi - klo) > 1:
        mid = (klo + khi) // 2
        if f(unkey(mid)) == flo:
            klo = mid
        else:
            khi = mid
    return unkey(klo), unkey(khi)


def passes(v):
    return v[-1] == v[-1]


def edges(f, x0, x1, near=None):
    """both inputs about f's turn between x0 and x1, where it turns; near,
    a tighter pair within, tried first"""
    for a, b in ([near] if near else []) + [(x0, x1)]:
        if passes(f(a)) != passes(f(b)):
            return list(bisect(lambda x: passes(f(x)), a, b))
    return []


def ziv_inputs(dr, sc, count):
    out = []
    for i in range(count):
        r = dr.num(-40, 40) if i % 4 else math.copysign(math.ldexp(1, dr.r.randint(-40, 40)), dr.r.choice((-1, 1)))
        up = ulp(r) / 2
        down = (ulp(r) / 4 if abs(r) == math.ldexp(1, math.frexp(abs(r))[1] - 1) else up)
        out.append((r, dr.r.uniform(-up, up)))
        f = lambda l: sc.ziv_step(r, l)
        for side, gap in ((1, up), (-1, down)):
            s = math.copysign(1, r) * side
            t = 2.0 ** -36    # the test turns about 2^-43 of gap from it
            out += [(r, l) for l in edges(f, s * gap * 2.0 ** -20, s * gap, (s * gap * (1 - t), s * gap))]
            out += [(r, l) for l in edges(f, s * gap, s * gap * 1.5, (s * gap, s * gap * (1 + t)))]
    return out


def sharpen_inputs(dr, sc, count, from_roots):
    """(n, nl, d) for sharpen_qa, (n, d, dl) for sharpen_cq: w = t + e and
    A2, C2 as the roots hand them on, and draws"""
    qa, cq = [(t, e, a2) for a2, c2, t, e in from_roots], [(c2, t, e) for a2, c2, t, e in from_roots]
    for i in range(count):
        n, d = dr.num(-60, 60), dr.num(-60, 60)
        nl = n * 2.0 ** -53 * dr.r.uniform(-2.3, 2.3)
        qa.append((n, nl, d))
        cq.append((d, n, nl))
        # directed: the low part that turns the test, each side of r
        r = n / d
        m2 = float(sc.sharpen_qa(n, 0.0, d)[1])
        for side in (1, -1):
            g = side * ulp(r) / 2
            near = ((g - g * 2.0 ** -36) * d - m2, g * d - m2)
            qa += [(n, x, d) for x in edges(lambda x: sc.sharpen_qa(n, x, d), -m2, g * d - m2, near)]
        r = d / n
        m2 = float(sc.sharpen_cq(d, n, 0.0)[1])
        for side in (1, -1):
            g = side * ulp(r) / 2
            dl = lambda l: -(l * n - m2) / r      # l = (m2 - r*dl)/n
            near = (dl(g - g * 2.0 ** -36), dl(g))
            cq += [(d, n, x) for x in edges(lambda x: sc.sharpen_cq(d, n, x), m2 / r, dl(g), near)]
    return qa, cq


def settle_inputs(dr, count):
    out = []
    while len(out) < count:
        a, b, c = dr.num(-20, 20), dr.num(-20, 20), dr.num(-20, 20)
        if Fraction(b) ** 2 - 4 * Fraction(a) * Fraction(c) <= 0:
            continue
        xa, xc = exact_settle(a, b, c)
        k = dr.r.randint(-2, 2)
        out.append((a, b, c, float(xa) + k * ulp(float(xa)), float(xc) - k * ulp(float(xc))))
    return out


def unscale_inputs(dr, count):
    out = [(NAN, 3), (NAN, -3)]
    for i in range(count):
        r = dr.num(-1022, 1023)
        e = math.frexp(r)[1] + 1022      # r's biased exponent
        t = dr.r.choice((-2, -1, 0, 1, 2, 3, 2044, 2045, 2046, 2047, 2048, dr.r.randint(1, 2046)))
        out.append((r, t - e))
    return out


def scale_inputs(dr, count):
    out = []
    for i in range(count):
        x = dr.num(-1074, 1023) if i % 3 else math.ldexp(dr.sig(), -1074 + dr.r.randrange(52))
        if x == 0 or math.isinf(x):
            continue
        e = math.frexp(x)[1]
        n = dr.r.choice((-1074 - e + dr.r.randint(-3, 3), -1022 - e + dr.r.randint(-3, 3),
                         1024 - e + dr.r.randint(-3, 1), dr.r.randint(-2200, 2200)))
        out.append((x, n))
    return out


def scales_inputs(dr, count):
    out = []
    for i in range(count):
        v = [dr.num(-1074, 1023) for _ in range(3)]
        for j in range(3):
            if dr.r.randrange(5) == 0:
                v[j] = 0.0
            elif dr.r.randrange(5) == 0:
                v[j] = math.ldexp(dr.sig(), -1074 + dr.r.randrange(52))
        if any(v) and all(math.isfinite(x) for x in v):
            out.append(tuple(v))
    return out


def tiny_inputs(dr, count):
    """two roots far apart, sqrt(|a*c|) below 2^-900 |b|, so that the
    rescaled A or C is, b of any size"""
    out = []
    for _ in range(count):
        eb = dr.r.randint(-100, 300)
        e = eb - dr.r.randint(902, min(1015, eb + 1020))  # sqrt(|a*c|) about 2^e, a and c normal
        ea = dr.r.randint(max(-1020, 2 * e - 1020), min(1020, 2 * e + 1020))
        out.append((dr.num(ea, ea), dr.num(eb, eb), dr.num(2 * e - ea, 2 * e - ea)))
    return out


def trial_inputs(dr, count):
    """coefficients about where trial_scales turns: A and C, or B, about
    2^-BAND, b about 2^-1019 a, powers of two about the ends of the range;
    b zero of either sign, or 2; one coefficient not finite"""
    inf, out = float("inf"), []
    for b in (0.0, -0.0, 2.0, -2.0):
        out += [(dr.num(-400, -300), b, dr.num(300, 400)) for _ in range(10)]
    for e in range(-1021, -1016):  # the one root -b/(2a) about 2^e
        out += [(dr.num(500, 500), dr.num(500 + e, 500 + e), dr.num(-500, -400)) for _ in range(4)]
    for x in (inf, -inf, float("nan")):
        out += [(x, 1.0, 2.0 ** 300), (2.0 ** -300, x, 1.0), (1.0, 2.0 ** 300, x)]
    for i in range(count):
        e = dr.r.randint(-BAND - 4, -BAND + 4)
        kind = i % 3
        if kind == 0:      # A and C about 2^e, each its own: b dominant, b about 1
            f = dr.r.randint(-BAND - 4, -BAND + 4)
            out.append((dr.num(e, e), dr.r.choice((-1, 1)) * dr.sig(), dr.num(f, f)))
        elif kind == 1:    # B about 2^e: a*c dominant, near 2^1200
            out.append((dr.num(600, 600), dr.num(600 + e, 600 + e), dr.num(600, 600)))
        else:              # a or c at an end of the range: 2^(j+k) or 2^(j-k) at its own
            x, y = dr.num(-1022, -1015), dr.num(1000, 1023)
            out.append((x, dr.num(-60, 60), y) if dr.r.randrange(2) else (y, dr.num(-60, 60), x))
    return out


# -- running

class Steps:
    def __init__(self, program):
        self.program = program

    def run(self, name, cases):
        lines = "".join("%s %s\n" % (name, " ".join(hexs(x) for x in c)) for c in cases)
        r = subprocess.run([self.program], input=lines, capture_output=True, text=True)
        if r.returncode:
            raise SystemExit("%s failed: %s" % (self.program, r.stderr))
        return [[float.fromhex(t) for t in line.split()] for line in r.stdout.splitlines()]


class Report:
    def __init__(self):
        self.counts, self.failed = {}, 0

    def check(self, name, args, want, got, what=None):
        """want for one variant; got for one or two (split then fused)"""
        n = len(want)
        halves = [got[i:i + n] for i in range(0, len(got), n)] if want else [got]
        ok = True
        for v, g in zip(("split", "fused"), halves):
            if what or not all(agree(w, x) for w, x in zip(want, g)):
                ok = False
                self.fail(name, args, "%s: wanted %s, got %s%s" % (
                    v, " ".join("*" if w is None else hexs(w) if not isinstance(w, float) else str(w)
                                for w in want), " ".join(hexs(x) for x in g),
                    " (%s)" % what if what else ""))
                break
        if len(halves) == 2 and [hexs(x) for x in halves[0]] != [hexs(x) for x in halves[1]] \
                and not any(x != x for x in halves[0] + halves[1]):
            ok = False
            self.fail(name, args, "split and fused differ: %s | %s" % (
                " ".join(map(hexs, halves[0])), " ".join(map(hexs, halves[1]))))
        c = self.counts.setdefault(name, [0, 0])
        c[0 if ok else 1] += 1

    def fail(self, name, args, text):
        self.failed += 1
        if self.failed <= 30:
            print("FAIL %s %s\n  %s" % (name, " ".join(map(hexs, args)), text))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("steps")
    ap.add_argument("proofs")
    ap.add_argument("--count", type=int, default=1500)
    ap.add_argument("--seed", type=int, default=2026)
    args = ap.parse_args()
    sc, dr, st, rep = Scripts(args.proofs), Draw(args.seed), Steps(args.steps), Report()
    n = args.count

    # solve's discriminant (discriminant.g, discriminant_near.g)
    cases = disc_inputs(dr, n)
    onward = []
    for c, got in zip(cases, st.run("disc", cases)):
        want, bad = sc.discriminant(*c)
        rep.check("disc", c, want, got, bad)
        if want[0] == 2:
            onward.append((c, want[1], want[2]))

    # roots: sqrt, root_err, q and the quotients (root_err.g, q.g)
    two = [(a, b, c, float(D), float(Dl)) for (a, b, c), D, Dl in onward if a and c]
    rq = []
    for c, got in zip(two, st.run("roots", two)):
        want, a2, c2 = sc.roots(*c)
        rep.check("roots", c, want, got)
        rq.append((a2, c2, float(want[0]), float(want[1])))
    # roots on check_tiny's path: q + ql as it hands them on (q.g)
    ti = tiny_inputs(dr, n // 5)
    scaled_ti = st.run("scales", ti)
    disc_ti = st.run("disc", [tuple(g[:3]) for g in scaled_ti])
    for c, g, d, got in zip(ti, scaled_ti, disc_ti, st.run("tiny", [c + tuple(d[1:3]) for c, d in zip(ti, disc_ti)])):
        rep.check("tiny", c, sc.tiny(g[1], d[1], d[2]), got)
    sq = [(float(D), float(Dl)) for _, D, Dl in onward]
    for i in range(n // 3):
        D = abs(dr.num(-500, 500))
        sq.append((D, float(rn(D * U * Fraction(dr.r.uniform(-4.5, 4.5))))))
    for c, got in zip(sq, st.run("root_err", sq)):
        rep.check("root_err", c, list(sc.sqrt_step(*c)), got)

    # the check (sharpen_qa.g, sharpen_cq.g, ziv.g)
    qa, cq = sharpen_inputs(dr, sc, n // 3, rq)
    for c, got in zip(qa, st.run("sharpen_qa", qa)):
        rep.check("sharpen_qa", c, sc.sharpen_qa(*c), got)
    for c, got in zip(cq, st.run("sharpen_cq", cq)):
        rep.check("sharpen_cq", c, sc.sharpen_cq(*c), got)
    zi = ziv_inputs(dr, sc, n // 3)
    for c, got in zip(zi, st.run("ziv", zi)):
        rep.check("ziv", c, sc.ziv_step(*c), got)

    # the exact steps and those no script models
    pr = [(dr.num(-400, 400), dr.num(-400, 400)) for _ in range(n)]
    pr += [(dr.r.choice((-1, 1)) * dr.near2(), dr.r.choice((-1, 1)) * dr.near2()) for _ in range(n)]
    for c, got in zip(pr, st.run("prod", pr)):
        rep.check("prod", c, sc.prod_err(*c), got)
    su = []
    for i in range(n):
        x = dr.num(-60, 60)
        su.append((x, dr.r.choice((-1, 1)) * math.ldexp(dr.sig(), math.frexp(x)[1] - dr.r.randint(-60, 60))))
    for c, got in zip(su, st.run("sum", su)):
        rep.check("sum", c, exact_sum(*c), got)
    se = settle_inputs(dr, n // 5)
    for c, got in zip(se, st.run("settle", se)):
        rep.check("settle", c, exact_settle(*c[:3]), got)
    un = unscale_inputs(dr, n)
    for c, got in zip(un, st.run("unscale", un)):
        rep.check("unscale", c, exact_unscale(*c), got)
    sl = scale_inputs(dr, n)
    for c, got in zip(sl, st.run("scale", sl)):
        rep.check("scale", c, exact_scale(*c), got)
    ss = scales_inputs(dr, n)
    for c, got in zip(ss, st.run("scales", ss)):
        rep.check("scales", c, [None] * 5, got, check_scales(c, got))
    tr = ss + trial_inputs(dr, n)
    for c, got, sg in zip(tr, st.run("trial_scales", tr), st.run("scales", tr)):
        rep.check("trial_scales", c, [None] * 6, got, check_trial(c, got, sg))

    total = sum(a + b for a, b in rep.counts.values())
    print("proof_steps: %s; %d inputs, %d failed" % (
        ", ".join("%s %d" % (k, a + b) for k, (a, b) in rep.counts.items()), total, rep.failed))
    return 1 if rep.failed else 0


if __name__ == "__main__":
    sys.exit(main())
