# near<F>() in sqeq/solve.cpp: the cancelled discriminant, d < S, from
# solve<F>'s d = P - S and the products' errors pe, se:
# h = pe - se, hl = sum_err(pe, -se, h), dh = d + h, dhl = sum_err(d, h, dh),
# lo = dhl + hl, D = dh + lo, Dl = sum_err(dh, lo, D).
#
# Proved:  dhl + hl is a multiple of 2^-106 that fits in 53 bits, so
#          lo = dhl + hl exactly and D + Dl = B*B - A4*C exactly;
#          |Dl| <= u |D + Dl|  (u = 2^-53).
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent.
#   On the ordinary path every value here is a multiple of 2^-616, so a
#   result below 2^-1022 would be exact and IEEE rounding agrees.
# - Scaling: d < S means S > P/2 (if S <= P/2 then P - S >= S and
#   d = RN(P - S) >= S), and d > 0, so P > S > P/2 > 0: B != 0 and A4, C
#   have one sign.  Negating B, or A4 and C together, changes no value;
#   multiplying B by 2^j and A4, C by 2^j multiplies all of them by 4^j;
#   moving a power of two from C to A4 keeps A4*C and its grid.  So
#   1 <= B, A4 < 2 (as doubles, at most 2 - 2^-52).  Then
#   A4*C >= S(1 - u) > (1 - u)/2 and A4*C <= P(1 + u) < 4(1 + u) give
#   C in [1/4, 4], C being a double.
# - d = P - S exactly: P/2 < S < P (Sterbenz's lemma).
# - S - d in [2^-53, 8]: d < S, and both are multiples of 2^-53 (S >= 1/2,
#   P a multiple of 2^-52).
# - pe = B*B - P, se = A4*C - S exactly (prod_err<F>: Dekker's product in
#   the split variant, fma(x, y, -p) in the fused one, which rounds the
#   same x*y - p, a double: docs/proofs.md); hl, dhl and Dl the exact
#   errors of their sums (sum_err, Knuth's TwoSum).  All hold when
#   nothing overflows or underflows, as on the ordinary path (all values
#   are multiples of 2^-616 and below 2^520).
# The case split on C gives Gappa the grid: 2^-106 for C < 1/2, where
# S <= 1 keeps dh <= 1 and |dhl| <= 2^-54; 2^-105 or coarser above.
# tests/proof_steps.py runs these definitions against near<F>, both
# variants, on concrete inputs; tests/proof_free.py checks the exact
# steps.  The code it models, as it stands in sqeq/solve.cpp
# (tests/proof_code.py fails where it does not):
#> double h = pe - se, hl = sum_err(pe, -se, h);
#> double dh = d + h, dhl = sum_err(d, h, dh);
#> double lo = dhl + hl, D = dh + lo, Dl = sum_err(dh, lo, D);
#> return roots<F>(e, s, {D, Dl}, x1, x2);
@rnd = float<53, ne>;

B = rnd(B_);
A4 = rnd(A4_);
C = rnd(C_);
d = rnd(d_);
P = rnd(B * B);
S = rnd(A4 * C);
pe = B * B - P;
se = A4 * C - S;
h rnd= pe - se;
hl = -(h - (pe - se));
dh rnd= d + h;
dhl = -(dh - (d + h));
lo rnd= dhl + hl;
D rnd= dh + lo;
Dl = -(D - (dh + lo));
Delta = B * B - A4 * C;

{ B in [1, 0x1.fffffffffffffp0] /\ A4 in [1, 0x1.fffffffffffffp0] /\ C in [0.25, 4]
  /\ d = P - S /\ d >= 0 /\ S - d in [0x1p-53, 8]
  ->
  @FIX(dhl + hl, -106) /\ lo - (dhl + hl) in [0, 0] /\ D + Dl - Delta in [0, 0]
  /\ |D -/ (dh + lo)| <= 0x1p-53 }

# d <= P/2: 2d = P - (S - d) when d = P - S
d -> (P - (S - d) - ((P - S) - d)) / 2;
D + Dl - Delta -> (lo - (dhl + hl)) - ((P - S) - d);
$ C in (0.5, 1, 2);
