# solve<F>() in sqeq/solve.cpp, the branch d >= S: roots<F> gets D = d
# (written d here) and Dl = sum_err(P, -S, d) + (pe - se), and how close
# D + Dl is to the exact discriminant Delta = B*B - A4*C.
#
# Proved:  |D + Dl - Delta| <= 13*2^-107 Delta  (6.5 u^2, u = 2^-53)
#          |Dl| <= 4.5 u d
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent.
#   On the ordinary path every term below is a multiple of 2^-616
#   (B*B and A4*C are multiples of 2^(2*(-256-52)) and of
#   2^(-254-52-256-52)), so a result below 2^-1022 would be exact: IEEE
#   rounding and this one agree.  The scaled path keeps |B|, |A4*C| near 1.
# - Scaling: multiplying B by 2^j and A4, C by 2^j multiplies every value
#   here by 4^j exactly, so d in [1, 4] loses nothing (d > 0: two roots).
# - pe = B*B - P and se = A4*C - S exactly (prod_err<F>: Dekker's product
#   in the split variant, fma(x, y, -p) in the fused one, which rounds
#   the same x*y - p, a double: docs/proofs.md; exact when nothing
#   overflows or underflows, as above).  Only their size matters here:
#   |pe| <= u P and |se| <= u |S| (the error of a rounding to nearest is
#   at most u times the rounded value), written pe = P*ep, se = S*es with
#   |ep|, |es| <= u.
# - de = (P - S) - d exactly (sum_err, Knuth's TwoSum).
# - The branch: d >= S, that is !(d < S).  With P >= 0 and d = RN(P - S)
#   <= 4, P - S <= 4 + 2^-51, so S <= d <= 4, P <= 8 + 2^-51, S >= -4 - 2^-51 and d - S <= 8.1.
# tests/proof_steps.py runs these definitions against solve<F>, both
# variants, on concrete inputs (P_ = B*B, S_ = A4*C, ep and es the
# products' exact errors); tests/proof_free.py checks the exact steps.
# The code it models, as it stands in sqeq/solve.cpp (tests/proof_code.py
# fails where it does not):
#> double P = s.B * s.B, A4 = 4 * s.A, S = A4 * s.C;
#> double d = P - S;
#> pe = prod_err<F>(s.B, s.B, P), se = prod_err<F>(A4, s.C, S);
#> if (d < S)
#> return roots<F>(e, s, {d, sum_err(P, -S, d) + (pe - se)}, x1, x2);
@rnd = float<53, ne>;

P = rnd(P_);
S = rnd(S_);
pe = P * ep;
se = S * es;
d rnd= P - S;
de = (P - S) - d;
Dl rnd= de + (pe - se);
Delta = (P + pe) - (S + se);

{ d in [1, 4] /\ P in [0, 8.1] /\ S in [-4.1, 4.1] /\ d - S in [0, 8.1]
  /\ |ep| <= 0x1p-53 /\ |es| <= 0x1p-53
  ->
  |(d + Dl - Delta) / Delta| <= 13b-107 /\ |Dl / d| <= 9b-54 }

d + Dl - Delta -> (Dl - (de + rnd(pe - se))) + (rnd(pe - se) - (pe - se));
$ P in 32, S in 32;
