# roots<F>() in sqeq/solve.cpp: q + ql for the exact
# Q = -(B + sign(B)*sqrt(Delta))/2.  With s = sqrt(D.hi) rounded (sd
# there), t = fabs(B) + s, e = sum_err(fabs(B), s, t) + root_err<F>(D, s)
# (err there), q = copysign(t, -B)/2 and ql = -+e/2: q = -sign(B)*qh and
# ql = -sign(B)*el, sign(B) that of B's sign bit, so q + ql =
# -sign(B)*(t + e)/2.  Here absB = fabs(B), R = sqrt(Delta), and t + e
# against absB + R.  check<F> takes t + e itself (w there), with A and
# C times -2*sign(B), and check_tiny q + ql: the same relative bounds.
#
# Proved:  |q + ql - Q| <= 0x1.ecp-102 |Q|  (below 2^-101.05 |Q|),
#          and so |t + e - 2|Q|| likewise
#          |ql| <= 0x1.3p-51 |q|
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent.
#   On the ordinary path fabs(B) and s are multiples of 2^-360, so t and
#   its error are, and root_err is 0 or above 2^-979 (root_err.g): e is
#   0 or above 2^-979 and halving it is exact, as is halving t.
# - Scaling: as in root_err.g, s in [1, 2] and R = sqrt(Delta) in
#   [0.9, 2.1]; absB is any double >= 0 (below 2^2000 gives Gappa a range:
#   on the ordinary path absB/s < 2^565).
# - tau = absB + s - t exactly (sum_err, Knuth's TwoSum).
# - What root_err.g proves of s and root_err (called es here), for
#   either variant: they give the same root_err.
# tests/proof_steps.py runs these definitions, after root_err.g's,
# against roots<F>, both variants, on concrete inputs: t, e and the
# quotients q/a, c/q check<F> computes as w/A2, C2/w (the same bits).  The code it models, as it
# stands in sqeq/solve.cpp (tests/proof_code.py fails where it does not):
#> double sd = sqrt(D.hi), t = fabs(s.B) + sd;
#> two q = {copysign(t, -s.B) / 2, 0};
#> double err = sum_err(fabs(s.B), sd, t) + root_err<F>(D, sd);
#> q.lo = (sign_bit(s.B) ? err : -err) / 2;
#> r = check<F>(s, {t, err}, &xa, &xc);
#> double twice = copysign(2.0, -s.B), A2 = s.A * twice, C2 = s.C * twice;
#> double ya = w.hi / A2, yc = C2 / w.hi;
@rnd = float<53, ne>;

absB = rnd(absB_);
s = rnd(s_);
es = rnd(es_);
t rnd= absB + s;
tau = -(t - (absB + s));
e rnd= tau + es;
qh rnd= t / 2;                 # q = -sign(B)*qh and ql = -sign(B)*el
el rnd= e / 2;
Q = absB + R;

{ absB >= 0 /\ absB <= 0x1p2000 /\ s in [1, 2] /\ R in [0.9, 2.1]
  /\ |(s + es - R) / R| <= 0x1.ap-102 /\ |es / s| <= 0x1.dp-52 /\ |(s - R) / R| <= 0x1.cp-52
  ->
  |(t + e - Q) / Q| <= 0x1.ecp-102 /\ |e / t| <= 0x1.3p-51 }

(t + e - Q) / Q -> (e - (tau + es)) / Q + ((s + es - R) / R) * (R / Q) { Q <> 0, R <> 0 };
(tau + es) / Q -> (tau / (absB + s)) * ((absB + s) / Q) + (es / s) * (s / Q) { Q <> 0, s <> 0, absB + s <> 0 };
tau / (absB + s) -> -((t - (absB + s)) / (absB + s)) { absB + s <> 0 };
(absB + s) / Q -> 1 + ((s - R) / R) * (R / Q) { Q <> 0, R <> 0 };
s / Q -> (s / R) * (R / Q) { R <> 0 };
s / R -> 1 + (s - R) / R { R <> 0 };
R / Q -> 1 / (1 + absB / R) { R <> 0, Q <> 0 };
e / t -> ((e - (tau + es)) / Q + (tau + es) / Q) * (Q / t) { t <> 0, Q <> 0 };
Q / t -> 1 / (1 + (t - Q) / Q) { t <> 0, Q <> 0 };
(t - Q) / Q -> ((t - (absB + s)) / (absB + s)) * ((absB + s) / Q) + ((absB + s) / Q - 1) { Q <> 0, absB + s <> 0 };
