# root_err<F>(D, s) in sqeq/solve.cpp, with s = sqrt(D.hi) rounded as
# roots<F> takes it (sd there): (residual<F>(D.hi, s, s) + D.lo) times
# s*(0.5/D.hi), the rounded 1/(2*s) by way of s/(2*D): Newton's
# correction of s toward R = sqrt(Delta), the square root of the exact
# discriminant.  Here D = D.hi and Dl = D.lo.  The residual:
# split, m = D - p and t = m - pe with p = s*s and pe = s*s - p; fused,
# fma(-s, s, D), D - s*s rounded once.
#
# Proved:  D - p is exact, so m - pe = D - s*s: t rounds the value the
#          fma rounds, once, and both variants give t, the same bits;
#          |s + root_err - R| <= 0x1.ap-102 R  (below 2^-101.29 R)
#          |root_err| <= 0x1.dp-52 s,  |s - R| <= 0x1.cp-52 R
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent.
#   On the ordinary path D and Dl are multiples of 2^-616, s*s and its
#   error of 2^-720, so the numerator is 0 or at least 2^-720; D lies in
#   [2^-616, 2^514], so k = 0.5/D in [2^-515, 2^615] and inv, near
#   1/(2s), in [2^-259, 2^308], and root_err, with s below 2^258, is 0 or
#   at least 2^-979: nothing underflows.
# - Scaling: D times 4^j gives s, p and root_err times 2^j, 4^j, 2^j
#   exactly (sqrt is correctly rounded), so D in [1, 4].
# - pe = s*s - p exactly (prod_err<false>, Dekker's product).
# - What discriminant.g and discriminant_near.g prove of D + Dl:
#   within 13*2^-107 of Delta, and |Dl| <= 4.5 u D (u = 2^-53).  Then
#   Delta lies within [1 - 2^-44, 4 + 2^-48].
# D - p is exact (Sterbenz) and so t = (D - p) - pe rounds D - s*s once:
# Gappa proves the first, the second it bounds.
# tests/proof_steps.py runs these definitions against root_err<F> and
# residual<F>, both variants, on concrete inputs.  The code it models,
# as it stands in sqeq/solve.cpp (tests/proof_code.py fails where it
# does not):
#> double sd = sqrt(D.hi), t = fabs(s.B) + sd;
#> return (residual<F>(D.hi, s, s) + D.lo) * (s * (0.5 / D.hi));
#> return fma(-r, d, n);
#> double p = r * d;
#> return (n - p) - prod_err<false>(r, d, p);
@rnd = float<53, ne>;

D = rnd(D_);
Dl = rnd(Dl_);
s = rnd(sqrt(D));
p = rnd(s * s);
pe = s * s - p;
m rnd= D - p;
t rnd= m - pe;
num rnd= t + Dl;
k rnd= 0.5 / D;
inv rnd= s * k;
root_err rnd= num * inv;
X = D + Dl;
R = sqrt(Delta);
N = (X - s * s) / (2 * s);       # the correction, exactly
N0 = (Delta - s * s) / (2 * s);  # the same for the exact discriminant

{ D in [1, 4] /\ |Dl / D| <= 9b-54 /\ |(X - Delta) / Delta| <= 13b-107
  /\ Delta in [0x0.fffffffffffp0, 0x4.000000000001p0]
  ->
  m - (D - p) in [0, 0] /\ m - pe - (D - s * s) in [0, 0] /\ |(s + root_err - R) / R| <= 0x1.ap-102
  /\ |root_err / s| <= 0x1.dp-52 /\ |(s - R) / R| <= 0x1.cp-52 }

D -> sqrt(D) * sqrt(D) { D >= 0 };
m - pe - (D - s * s) -> m - (D - p);
Dl -> (Dl / D) * D { D <> 0 };
D - s * s -> (sqrt(D) - s) * (sqrt(D) + s) { D >= 0 };
t - (D - s * s) -> (t - (m - pe)) + (m - (D - p));
num - (X - s * s) -> (num - (t + Dl)) + (t - (D - s * s));
(root_err - N) / R -> ((root_err - num / (2 * s)) + (num - (X - s * s)) / (2 * s)) / R { R <> 0, s <> 0 };
(N - N0) / R -> ((X - Delta) / Delta) * (R / (2 * s)) { Delta > 0, s <> 0 };
R / (2 * s) -> 1 / (2 * (1 - (R - s) / R)) { R <> 0, s <> 0 };
(R - s) / R -> ((Delta - D) / (R + sqrt(D)) + (sqrt(D) - s)) / R { Delta >= 0, D >= 0, R <> 0 };
(s - R) / R -> -((R - s) / R);
Delta - D -> Dl - ((X - Delta) / Delta) * Delta { Delta <> 0 };
# Newton's step: s + N0 - R = (R - s)^2/(2s)
(s + N0 - R) / R -> ((R - s) / R) * ((R - s) / R) * (R / (2 * s)) { s <> 0, Delta > 0 };
(s + root_err - R) / R -> (root_err - N) / R + (N - N0) / R + (s + N0 - R) / R { R <> 0 };
root_err - num / (2 * s) -> (root_err - num * inv) + num * (inv - 1 / (2 * s)) { s <> 0 };
# inv against 1/(2s): k's rounding, inv's, and s/(2D) = 1/(2s) - (D - s*s)/(2sD)
inv - 1 / (2 * s) -> (inv - s * k) + s * (k - 0.5 / D) - (D - s * s) / (2 * s * D) { s <> 0, D <> 0 };
root_err / s -> (num / (2 * s) / s) + (root_err - num / (2 * s)) / s { s <> 0 };
$ D in 32;
