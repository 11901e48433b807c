# sharpen_qa<F>(q, a, r) in sqeq/solve.cpp, the check of the root q/a:
# r = q.hi/a rounded (ya = w.hi/A2 in check<F>, q.hi/a in wide_qa<F>);
# here n = q.hi, nl = q.lo, d = a, and Q the exact
# -(B + sign(B)*sqrt(Delta))/2, so X = Q/d is the root.  check<F> calls
# it with n = t, nl = err, d = A2 = -2 sign(B) A: those times -2 sign(B),
# the same root, and the same relative bounds (q.g).
# l = (residual<F>(n, r, d) + nl)*id, id = 1/d rounded, then ziv(r, l):
# h = r + l,
# hl = (r - h) + l.  The residual: split, m1 = n - p and m2 = m1 - pe with
# p = r*d and pe = r*d - p; fused, fma(-r, d, n), n - r*d rounded once.
#
# Proved:  n - p and (n - p) - pe = n - r*d are exact, and so is the
#          fma's one rounding of n - r*d (mf = m2): both variants give
#          m2, the same bits;
#          |h + hl - X| <= 0x1.82p-101 |X|  (below 2^-100.4 |X|).
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent,
#   and eta for the one operation that can underflow, l = rho*id.  Its
#   IEEE result is the unbounded one plus at most 2^-1075, or 2^-560 in
#   the scaling below, as |X| >= 2^-514 on the ordinary path (|q| >=
#   2^-257, |a| < 2^256), and far less where check<F> checks q/A of
#   the rescaled equation (|q| in [2^-2, 2^3), |A| below 2^3, so |X| >
#   2^-5).  No other operation can: a sum or difference below 2^-1022 is
#   exact, p = r*d is near n, and the partial products of prod_err are
#   multiples of 2^-875 (|r| >= 2^-515, |d| >= 2^-256), or of 2^-1010 in
#   check<F> (|r| >= 2^-6, |A| >= 2^-900).
# - Scaling: rounding commutes with sign changes and powers of two, so
#   n, d in [1, 2) (doubles: at most 2 - 2^-52); wide_qa scales to
#   exactly this.
# - pe = r*d - p exactly (prod_err<false>, Dekker's product).
# - hl = r + l - h exactly: |l| < |r|, so r - h is exact and so is the
#   error of the rounded sum (Dekker's Fast2Sum).
# - What q.g proves of q + ql against Q; then Q lies in
#   [1 - 2^-48, 2 + 2^-48].
# tests/proof_steps.py runs these definitions, with ziv.g's test, against
# residual<F> and sharpen_qa<F>, both variants, on concrete inputs, among
# them neighbours on both sides of where the test turns.  The code it
# models, as it stands in sqeq/solve.cpp (tests/proof_code.py fails where
# it does not):
#> double ya = w.hi / A2, yc = C2 / w.hi;
#> two r = {sharpen_qa<F>(w, A2, ya, s.rnd), sharpen_cq<F>(C2, w, yc, s.rnd)};
#> return ziv(r, (residual<F>(q.hi, r, a) + q.lo) * (1 / a), rnd);
#> return fma(-r, d, n);
#> double p = r * d;
#> return (n - p) - prod_err<false>(r, d, p);
#> double h = r + l, hl = (r - h) + l;
@rnd = float<53, ne>;

n = rnd(n_);
nl = rnd(nl_);
d = rnd(d_);
r = rnd(n / d);
p = rnd(r * d);
pe = r * d - p;
m1 rnd= n - p;
m2 rnd= m1 - pe;
mf = rnd(n - r * d);           # the fused residual, fma(-r, d, n)
rho rnd= m2 + nl;
id = rnd(1 / d);                # 1/d, before r is known
l = rnd(rho * id) + eta;
h = rnd(r + l);
hl = -(h - (r + l));
X = Q / d;

{ n in [1, 0x1.fffffffffffffp0] /\ d in [1, 0x1.fffffffffffffp0] /\ |nl / n| <= 0x1.3p-51
  /\ |eta| <= 0x1p-560 /\ |(n + nl - Q) / Q| <= 0x1.ecp-102 /\ Q in [0x0.ffffffffffffp0, 0x2.000000000001p0]
  ->
  m1 - (n - p) in [0, 0] /\ m2 - (n - r * d) in [0, 0] /\ mf - m2 in [0, 0] /\ |(h + hl - X) / X| <= 0x1.82p-101 }

nl -> (nl / n) * n { n <> 0 };
n -> (n / d) * d { d <> 0 };
p ~ n;
m2 - (n - r * d) -> (m2 - (m1 - pe)) + (m1 - (n - p));
m1 - pe -> (n - r * d) + (m1 - (n - p));
(h + hl - X) / X -> ((l - rho / d) + (rho - (n - r * d + nl)) / d) / X + (n + nl - Q) / Q { d <> 0, Q <> 0 };
l - rho / d -> (rnd(rho * id) - rho * id) + rho * (id - 1 / d) + eta;
$ n in 16, d in 16;
