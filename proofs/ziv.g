# The rounding test of ziv() in sqeq/solve.cpp, as sharpen_qa<F> and
# sharpen_cq<F> call it:
#	h == h + hl * 0x1.00000000002p0
# with X the exact root and h + hl within 2^-99 |X| of it (sharpen_qa.g:
# 2^-100.4, sharpen_cq.g: 2^-99.65).  M = 0x1.00000000002p0 = 1 + 2^-43.
#
# Proved: when the test passes, |hl| is short of the half gap from h to
# its neighbour on hl's side by at least 2^-97 (1 - 2^-10) |h| (reached
# at a power of two with hl toward zero), and X lies strictly inside the
# interval of the reals that round to h.  So h is X correctly rounded,
# whatever the ties.
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent.
#   w = hl*M rounded cannot underflow where it counts: there |hl| >=
#   2^-55 |h| and |h| >= 2^-515 on the ordinary path (|X| >= 2^-514),
#   |h| >= 2^-904 where check<F> checks the rescaled equation's roots
#   (|X| >= 2^-903); where |hl| is smaller the test is not needed (cases
#   A0, B0).
# - Scaling: rounding commutes with sign changes and powers of two, so
#   h > 0 and h in [1, 2): h = 1 stands for every power of two.  Then the
#   half gaps are 2^-53 on both sides of h > 1 and above h = 1, and
#   2^-54 below h = 1.
# - The test passing: h + w rounds to h, w = hl*M rounded.  By the
#   definition of rounding to nearest that is |w| at most the half gap
#   on w's side (ties included, as h = 1 and h + w halfway go to the
#   even one).  w has the sign of hl (rounding is monotone).  Where a
#   compiler fuses hl*M into the sum (clang's -ffp-contract=fast, which
#   overrides the pragmas), the test passes only where |hl*M| is at most
#   that half gap, and then so is |w|: the hypothesis holds either way.
# - hl = r + l - h exactly (sharpen_qa.g), so |hl| <= 2^-53 and X lies
#   in [0.5, 2.5].
# - hl = (r - h) + l as ziv computes it is r + l - h exactly (Fast2Sum,
#   tests/proof_free.py), and vA = hA where the test passes.
# Cases: A+ and A- hl beyond 2^-54 either way of h (A- with h > 1);
# A0 |hl| <= 2^-54; B h = 1 with g = -hl beyond 2^-55; B0 the rest.
# tests/proof_steps.py runs h, hl of sharpen_qa.g and vA here against
# ziv on concrete inputs, among them neighbours on both sides of where
# the test turns.  The code it models, as it stands in sqeq/solve.cpp
# (tests/proof_code.py fails where it does not):
#> double h = r + l, hl = (r - h) + l;
#> return h == h + hl * 0x1.00000000002p0 ? h : NAN;
#@ -Eno-auto-dichotomy
@rnd = float<53, ne>;
M = 0x1.00000000002p0;

hA = rnd(hA_);            # case A+
hlA = rnd(hlA_);
wA = rnd(hlA * M);
vA = rnd(hA + wA);        # the test passes where vA = hA
hN = rnd(hN_);            # case A-
hlN = rnd(hlN_);
wN = rnd(hlN * M);
hZ = rnd(hZ_);            # case A0
hlZ = rnd(hlZ_);
g = rnd(g_);              # case B, h = 1, hl = -g
wg = rnd(g * M);
gZ = rnd(gZ_);            # case B0, h = 1, hl = -gZ

{ hA in [1, 0x1.fffffffffffffp0] /\ hlA in [0x1p-54, 1] /\ wA <= 0x1p-53
  /\ |(hA + hlA - XA) / XA| <= 0x1p-99 /\ XA in [0.5, 2.5]
  /\ hN in [0x1.0000000000001p0, 0x1.fffffffffffffp0] /\ hlN in [-1, -0x1p-54] /\ wN >= -0x1p-53
  /\ |(hN + hlN - XN) / XN| <= 0x1p-99 /\ XN in [0.5, 2.5]
  /\ hZ in [1, 0x1.fffffffffffffp0] /\ |hlZ| <= 0x1p-54
  /\ |(hZ + hlZ - XZ) / XZ| <= 0x1p-99 /\ XZ in [0.5, 2.5]
  /\ g in [0x1p-55, 1] /\ wg <= 0x1p-54 /\ |(1 - g - Y) / Y| <= 0x1p-99 /\ Y in [0.5, 2.5]
  /\ gZ in [0, 0x1p-55] /\ |(1 - gZ - YZ) / YZ| <= 0x1p-99 /\ YZ in [0.5, 2.5]
  ->
  (0x1p-53 - hlA) / hA >= 1023b-107 /\ XA - hA <= 17592186044415b-97
  /\ (0x1p-53 + hlN) / hN >= 1023b-107 /\ XN - hN >= -17592186044415b-97
  /\ XZ - hZ in [-35184372088831b-98, 35184372088831b-98]
  /\ 0x1p-54 - g >= 1023b-107 /\ Y - 1 >= -35184372088831b-99 /\ Y - 1 <= 0x1p-97
  /\ YZ - 1 in [-35184372088831b-99, 0x1p-97] }

hlA -> (wA - (wA - hlA * M)) / M;
hlN -> (wN - (wN - hlN * M)) / M;
g -> (wg - (wg - g * M)) / M;
XA - hA -> hlA - (hA + hlA - XA) / XA * XA { XA <> 0 };
XN - hN -> hlN - (hN + hlN - XN) / XN * XN { XN <> 0 };
XZ - hZ -> hlZ - (hZ + hlZ - XZ) / XZ * XZ { XZ <> 0 };
Y - 1 -> -g - (1 - g - Y) / Y * Y { Y <> 0 };
YZ - 1 -> -gZ - (1 - gZ - YZ) / YZ * YZ { YZ <> 0 };
