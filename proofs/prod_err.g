# prod_err<F>(x, y, p) in sqeq/solve.cpp, p = x*y rounded: the fused
# variant's fma(x, y, -p) rounds x*y - p once, and that rounding is
# exact, so it returns what the split variant, Dekker's product, does.
#
# Proved:  e = x*y - p exactly: the error of a product rounded to
#          nearest is a double.
#
# Hypotheses, each argued here:
# - float<53,ne>: round to nearest even with no bound on the exponent.
#   With IEEE's bound, x*y - p is a multiple of 2^(ex + ey - 104), ex
#   and ey the exponents of x and y, and a double where ex + ey >= -970.
#   Every product whose error the core takes is far above that: B*B and
#   A4*C on the ordinary path (|B|, |A4|, |C| >= 2^-256), r*d and s*s in
#   the check and the square root (partial products multiples of 2^-876,
#   2^-1010 in check<F>: sharpen_qa.g, sharpen_cq.g).
# - Scaling: rounding commutes with sign changes and powers of two, so
#   x, y in [1, 2) (doubles: at most 2 - 2^-52).
# Dekker's product itself is not proved here (Gappa's rules do not reach
# the split's bit counts): tests/proof_free.py runs it as written in
# solve.cpp on every pair of 9- and 11-bit significands, and
# tests/proof_steps.py runs both variants in binary64 against e.  The
# code it models, as it stands in sqeq/solve.cpp (tests/proof_code.py
# fails where it does not):
#> return fma(x, y, -p);
@rnd = float<53, ne>;

x = rnd(x_);
y = rnd(y_);
p = rnd(x * y);
e = rnd(x * y - p);            # fma(x, y, -p)

{ x in [1, 0x1.fffffffffffffp0] /\ y in [1, 0x1.fffffffffffffp0]
  ->
  e - (x * y - p) in [0, 0] }
