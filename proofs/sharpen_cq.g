# sharpen_cq<F>(c, q, r) in sqeq/solve.cpp, the check of the root c/q:
# r = c/q.hi rounded (yc = C2/w.hi in check<F>, c/q.hi in wide_cq<F>);
# here n = c, d = q.hi, dl = q.lo, and Q the exact
# -(B + sign(B)*sqrt(Delta))/2, so X = n/Q is the root.  check<F> calls
# it with n = C2 = -2 sign(B) C, d = t, dl = err: those times -2 sign(B),
# the same root, and the same relative bounds (q.g).
# l = (residual<F>(n, r, d) - r*dl)*id, id = 1/d rounded, then ziv(r, l):
# h = r + l, hl = (r - h) + l.  The residual as in sharpen_qa.g: split, m1 = n - p
# and m2 = m1 - pe; fused, fma(-r, d, n).
#
# Proved:  n - p and (n - p) - pe = n - r*d are exact, and so is the
#          fma's one rounding of n - r*d (mf = m2): both variants give
#          m2, the same bits;
#          |h + hl - X| <= 0x1.46p-100 |X|  (below 2^-99.65 |X|).
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent,
#   and eta1, eta2 for the two operations that can underflow, r*dl and
#   l = rho*id.  Their IEEE results are the unbounded ones plus at most
#   2^-1075: 2^-818 and 2^-560 in the scaling below, as |c| >= 2^-256 and
#   |X| >= 2^-514 on the ordinary path, and both below 2^-170 where
#   check<F> checks C/q of the rescaled equation (|C| >= 2^-900, |q| in
#   [2^-2, 2^3)): 2^-170 is taken.  No other operation can: a sum or
#   difference below 2^-1022 is exact, p = r*d is near n, and the partial
#   products of prod_err are multiples of 2^-876 (|r| >= 2^-515, |q| >=
#   2^-257), or of 2^-1010 in check<F> (|r| >= 2^-903, |q| >= 2^-2).
# - Scaling: rounding commutes with sign changes and powers of two, so
#   n, d in [1, 2) (doubles: at most 2 - 2^-52); wide_cq scales to
#   exactly this.
# - pe = r*d - p exactly (prod_err<false>, Dekker's product).
# - hl = r + l - h exactly: |l| < |r|, so r - h is exact and so is the
#   error of the rounded sum (Dekker's Fast2Sum).
# - What q.g proves of q + ql (here d + dl) against Q; then Q lies in
#   [1 - 2^-48, 2 + 2^-48].
# tests/proof_steps.py runs these definitions, with ziv.g's test, against
# residual<F> and sharpen_cq<F>, both variants, on concrete inputs, among
# them neighbours on both sides of where the test turns.  The code it
# models, as it stands in sqeq/solve.cpp (tests/proof_code.py fails where
# it does not):
#> double ya = w.hi / A2, yc = C2 / w.hi;
#> two r = {sharpen_qa<F>(w, A2, ya, s.rnd), sharpen_cq<F>(C2, w, yc, s.rnd)};
#> return ziv(r, (residual<F>(c, r, q.hi) - r * q.lo) * (1 / q.hi), rnd);
#> return fma(-r, d, n);
#> double p = r * d;
#> return (n - p) - prod_err<false>(r, d, p);
#> double h = r + l, hl = (r - h) + l;
@rnd = float<53, ne>;

n = rnd(n_);
d = rnd(d_);
dl = rnd(dl_);
r = rnd(n / d);
p = rnd(r * d);
pe = r * d - p;
m1 rnd= n - p;
m2 rnd= m1 - pe;
mf = rnd(n - r * d);           # the fused residual, fma(-r, d, n)
rdl = rnd(r * dl) + eta1;
rho rnd= m2 - rdl;
id = rnd(1 / d);                # 1/d, before r is known
l = rnd(rho * id) + eta2;
h = rnd(r + l);
hl = -(h - (r + l));
X = n / Q;
y = n / (d + dl);

{ n in [1, 0x1.fffffffffffffp0] /\ d in [1, 0x1.fffffffffffffp0] /\ |dl / d| <= 0x1.3p-51
  /\ |eta1| <= 0x1p-170 /\ |eta2| <= 0x1p-170
  /\ |(d + dl - Q) / Q| <= 0x1.ecp-102 /\ Q in [0x0.ffffffffffffp0, 0x2.000000000001p0]
  ->
  m1 - (n - p) in [0, 0] /\ m2 - (n - r * d) in [0, 0] /\ mf - m2 in [0, 0] /\ |(h + hl - X) / X| <= 0x1.46p-100 }

dl -> (dl / d) * d { d <> 0 };
n -> (n / d) * d { d <> 0 };
p ~ n;
m2 - (n - r * d) -> (m2 - (m1 - pe)) + (m1 - (n - p));
m1 - pe -> (n - r * d) + (m1 - (n - p));
# r + l - X: the errors of l and rho, the step from 1/d to 1/(d + dl)
# with y = n/(d + dl), and y against X
(h + hl - X) / X -> ((l - rho / d) + (rho - (n - r * d - r * dl)) / d
  + (n - r * (d + dl)) / d * (dl / (d + dl))) / X + (y - X) / X { d <> 0, Q <> 0, d + dl <> 0 };
(y - X) / X -> -((d + dl - Q) / Q) / (1 + (d + dl - Q) / Q) { Q <> 0, d + dl <> 0, n <> 0 };
rho - (n - r * d - r * dl) -> (rho - (m2 - rdl)) + (m2 - (n - r * d)) - (rdl - r * dl);
rdl - r * dl -> (rnd(r * dl) - r * dl) + eta1;
l - rho / d -> (rnd(rho * id) - rho * id) + rho * (id - 1 / d) + eta2;
n - r * (d + dl) -> (n - r * d) - r * dl;
n - r * d -> -(((r - n / d) / (n / d)) * n) { d <> 0, n <> 0 };
r * dl -> (r / (n / d)) * (n / d) * dl { d <> 0, n <> 0 };
$ n in 16, d in 16;
