#!/usr/bin/env python3
"""The error-free steps of sqeq/solve.cpp, as written there, checked
exhaustively in p-bit analogues of binary64: their bodies are read from
the source (tests/proof_model.py compiles them, each operation rounded
to p bits, ties to even, the split 2^27 + 1 read as 2^ceil(p/2) + 1) and
run on every pair of p-bit significands, their exponents apart by every
amount that matters, against the exact value:
- prod_err, both variants: x*y - p exactly, p = x*y rounded (Dekker's
  product; the fused one is exact as the error is a p-bit number);
- residual, both variants (in the fewest bits), for r = n/d rounded:
  n - r*d exactly, so the same value (sharpen_qa.g, sharpen_cq.g), and
  for r = sqrt(n) rounded the same value (root_err.g: (n - p) - pe
  rounds n - r*r once, as the fma does);
- sum_err: x + y - s exactly (Knuth's TwoSum), any order of magnitudes;
- ziv's hl = (r - h) + l: r + l - h exactly where |l| <= |r| (Dekker's
  Fast2Sum);
- solve's cancelled branch: where 0 < d < S, d = P - S rounded, P/2 < S
  < P and d is exact (Sterbenz).
Every value is scaled to an integer, so rounding is integer arithmetic.
53 bits being odd, the analogues are odd too: 0x1p27 + 3, wrong only for
significands within about 2^-25 of 2, is wrong in 9 and 11 bits as well.

usage: proof_free.py SOLVE_CPP [--bits 9,11]
"""
import argparse
import math
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from proof_model import CFunction, rn_sqrt, rnd_int  # noqa: E402


class Count:
    def __init__(self):
        self.runs, self.failed = {}, 0

    def check(self, name, args, want, got):
        c = self.runs.setdefault(name, [0, 0])
        c[0] += 1
        if want == got:
            return
        c[1] += 1
        self.failed += 1
        if c[1] <= 5:
            print("FAIL %s %s: wanted %s, got %s" % (name, " ".join(map(str, args)), want, got))


def rn_ratio(n, d, p):
    """n/d rounded to p bits, for integers n, d > 0, where that is an integer"""
    q, r = divmod(n, d)
    drop = q.bit_length() - p
    if drop <= 0:
        if 2 * r > d or (2 * r == d and q & 1):
            q += 1
        return q
    keep, rest = q >> drop, ((q & ((1 << drop) - 1)) * d + r)   # rest/d in units of 2^0
    half = d << (drop - 1)
    if rest > half or (rest == half and keep & 1):
        keep += 1
    return keep << drop


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("source")
    ap.add_argument("--bits", default="9,11")
    args = ap.parse_args()
    with open(args.source) as f:
        src = f.read()
    out = Count()
    bits = [int(b) for b in args.bits.split(",")]
    for p in bits:
        lo, hi = 1 << (p - 1), 1 << p
        split = CFunction(src, "prod_err", p)
        fused = CFunction(src, "prod_err", p, F=True)
        res = [CFunction(src, "residual", p, F=F, calls={"prod_err": split}) for F in (False, True)]
        R = lambda n: rnd_int(n, p)

        for x in range(lo, hi):
            for y in range(lo, hi):
                P = R(x * y)
                out.check("prod_err/%d" % p, (x, y), x * y - P, split(x, y, P))
                out.check("prod_err<true>/%d" % p, (x, y), x * y - P, fused(x, y, P))

        if p != min(bits):
            continue          # the residuals call prod_err, checked above
        K = 2 * p + 2     # n/d*2^K rounded is an integer
        for n in range(lo, hi):
            N = n << K
            for d in range(lo, hi):
                r = rn_ratio(N, d, p)
                for F in (0, 1):
                    out.check("residual<%d> n/d/%d" % (F, p), (n, d), N - r * d, res[F](N, r, d))
            for D in (n, 2 * n):             # D in [1, 4) scaled
                DD = D << 2 * K
                s = rn_sqrt(Fraction(DD), p)
                s = int(s)
                out.check("residual sqrt/%d" % p, (D,), res[0](DD, s, s), res[1](DD, s, s))

    q = min(bits)
    q = q - 1 if q > 8 else q      # the sums: every exponent gap, so fewer bits
    R = lambda n: rnd_int(n, q)
    sum_err = CFunction(src, "sum_err", q)
    fast = CFunction(src, "ziv", q, result="hl")
    lo, hi = 1 << (q - 1), 1 << q
    for gap in range(q + 3):
        for mx in range(lo, hi):
            x = mx << gap
            for my in range(-hi + 1, hi):
                if abs(my) < lo:
                    continue
                s = R(x + my)
                out.check("sum_err/%d" % q, (x, my), x + my - s, sum_err(x, my, s))
                out.check("sum_err/%d" % q, (my, x), x + my - s, sum_err(my, x, s))
                if gap or mx >= abs(my):
                    out.check("fast2sum/%d" % q, (x, my), x + my - s, fast(x, my, "to_nearest"))
                # the cancelled branch: P = x, S = my > 0 (and S = x, P = my)
                for P, S in ((x, my), (my, x)):
                    d = R(P - S)
                    if S > 0 and 0 < d < S:
                        out.check("sterbenz/%d" % q, (P, S), (True, P - S), (2 * S > P, d))

    print("proof_free: %s; %d failed" % (
        ", ".join("%s %d" % (k, v[0]) for k, v in out.runs.items()), out.failed))
    return 1 if out.failed else 0


if __name__ == "__main__":
    sys.exit(main())
