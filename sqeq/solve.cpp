// Real roots of a*x^2 + b*x + c = 0 in binary64, each the exact root of
// the coefficients as given, correctly rounded in the caller's rounding
// mode: to nearest, upward, downward or toward zero.
//
// Method: d = b*b - (4*a)*c, rounded as written, decides the case.  Two
// roots come as q = -(b + sign(b)*sqrt(D))/2 and the pair q/a, c/q: the
// sum in q never cancels, where the textbook (-b -+ sqrt(d))/(2*a) loses
// the small root when b*b >> |4*a*c| (1, 1e8, 1 gives -7.45058e-09 for
// -1e-08).  D + Dl is the exact discriminant, or very near it: the
// rounding errors of both products and of d recovered exactly, and where
// d cancels (S > P/2) summed without loss (Kahan's discriminant).
// Newton's step on sqrt(D) and the error of the sum give q + ql, q to
// about twice the precision.  The quotients are then checked: a rounding
// test (sharpen, Ziv's) proves each the nearest double or fails, and a
// root it fails is decided exactly (nearest.cpp).  Each bound is proved
// by a Gappa script in proofs/, named where the bound is used, from the
// hypotheses it states and argues (docs/proofs.md).
//
// Exact steps: the error of a product x*y - p, p = x*y rounded, is a
// double wherever nothing underflows, and so are the residuals D - s*s
// (s the rounded sqrt(D)) and n - r*d (r the rounded n/d).  Without a
// fused multiply-add they come from Dekker's product and exact
// differences; with one, each is one fma rounding that same exact value,
// so both give the same bits.  The fused variant is built where the
// target has fma, and on x86 also beside the other, taken where CPUID
// reports fma (checked once per process).  Contraction and excess
// precision are refused (binary64.h): each operation is rounded as
// written.
//
// Scaling: b*b and 4*a*c leave the double range long before the roots
// do (1, 1e200, 1 has the roots -1e+200 and -1e-200).  Coefficients
// outside [2^-96, 2^96) (band) are rescaled first, which also keeps every
// correction of the check above 2^-1022, so that no step underflows.
// Multiplying the equation by 2^(j-k) and putting x = 2^k*y keeps the
// roots, apart from the factor:
//	A = a*2^(j+k), B = b*2^j, C = c*2^(j-k)
//	B*B - (4*A)*C = d*2^(2j),  y = x/2^k.
// j brings the larger of b*b and |a*c| near 1, k makes A and C alike, or
// brings the one of them that is not zero near 1.  Powers of two scale
// exactly, so d, its tests and q are those of the formula with an
// unbounded exponent range.  The roots are found and checked as q/A and
// C/q of the scaled equation, and 2^k applied last, to the nearest
// doubles found: exact, but where a root is subnormal (the exact step
// decides it) or beyond the range (inf, as it should be).  Where A or C
// falls below 2^-900 (b*b beyond about 2^1800 |a*c|), and for a = 0 or
// c = 0, each quotient instead has its power of two applied in the same
// rounding (quot_wide), and the rounding test works on significands
// (wide_qa, wide_cq), so nothing leaves the range before the end.
// The rescaled path runs first as a trial that reads no register and
// answers only where no subnormal can change a root and no step raises
// a flag its roots do not deserve (normal coefficients, scaled ones of
// 2^-96 or more, no subnormal single root: the exact step is integer
// arithmetic); elsewhere it runs again held, in the core's own
// environment (held).
//
// Environment (fpenv.h): the caller's is an input, as for C23's
// correctly rounded functions, and is given back as it was, with only
// the flags the roots deserve (deserved).  To nearest, which the
// arithmetic tells of itself (rounds_to_nearest), the paths above run as
// the processor stands: they meet no subnormal and raise no flag their
// roots do not deserve, so flushing and unmasked traps change nothing.
// In a directed mode (directed) the core's own environment is set for
// the solve: d, its case and q + ql are those to nearest, and each root
// is rounded in the caller's direction, by the directed form of the
// rounding test (ziv) or else by the exact step in that direction, a
// single quotient from its exact remainder (quot_in).
// Exponents and powers of two are bit operations, and sqrt is one
// instruction once optimised: the programs need no math library.
//
// Special cases: a = 0 gives q/a = +-inf beside the root -c/b; c = 0
// gives a zero root with the sign of a, as the textbook formula does.
// Either way q = -B exactly, as sqrt(B*B rounded) is |B|, and each root
// is one correctly rounded quotient.  Coefficients that are not finite
// take the textbook formula as it is.
//
// Accuracy: one root, -b/(2*a), and two roots alike are correctly
// rounded, to nearest with ties to even (which only a subnormal root can
// meet: a root halfway between two normal doubles has 54 significant
// bits, and by the rational root theorem c would need them too), or in
// the caller's directed mode; beyond the range as IEEE 754 has it in that
// mode (inf, or the largest double toward zero).
#include "binary64.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "core.h"
#include "fpenv.h"

#if defined(__GNUC__)
#define OUT_OF_LINE __attribute__((noinline))
#define INLINE inline __attribute__((always_inline))
#define predict_false(x) __builtin_expect(!!(x), 0)
#else
#define OUT_OF_LINE
#define INLINE inline
#define predict_false(x) (x)
#endif

/*
 * FUSED: 1 where the target guarantees fma, so only the fused variant
 * runs; 2 where it may have it (x86: CPUID decides); 0 for none.
 */
#if defined(SQEQ_NO_FMA)
#define FUSED 0
#elif defined(__FMA__) || defined(__ARM_FEATURE_FMA) || defined(__FP_FAST_FMA)
#define FUSED 1
#elif defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define FUSED 2
#include <cpuid.h>
#define FMA_TARGET __attribute__((target("fma")))
#else
#define FUSED 0
#endif
#ifndef FMA_TARGET
#define FMA_TARGET
#endif

struct eq {
	double a, b, c;
};

/*
 * A*y^2 + B*y + C = 0 with A = a*2^(j+k), B = b*2^j, C = c*2^(j-k), and
 * the direction its roots are rounded in
 */
struct scaled {
	double A, B, C;
	int j, k;
	bool wide; /* rescaled: j or k not 0 */
	rounding rnd;
};

/* hi + lo, unevaluated */
struct two {
	double hi, lo;
};

/* the case: no root, one root (a NaN d is neither), else two */
static inline bool none(double d)
{
	return d < 0;
}

static inline bool single(double d, double tol)
{
	return d == 0 || d < tol;
}

static int count(double d, double tol)
{
	if (none(d))
		return 0;
	return single(d, tol) ? 1 : 2;
}

int sqeq_textbook(double a, double b, double c, double tol, double *x1, double *x2)
{
	double d = unfused(b * b) - unfused((4 * a) * c);
	int n = count(d, tol);

	if (n == 1)
		*x1 = *x2 = -b / (2 * a);
	if (n == 2) {
		*x1 = (-b - sqrt(d)) / (2 * a);
		*x2 = (sqrt(d) - b) / (2 * a);
	}
	return n;
}

/* 2^n for -1022 <= n <= 1023 */
static inline double pow2(int n)
{
	uint64_t i = uint64_t(n + 1023) << 52;
	double x;

	memcpy(&x, &i, sizeof x);
	return x;
}

/*
 * The biased exponent of |x| less that of 2^-band_bits (core.h), with 1
 * for 0 as x: below 2*band_bits when x = 0 or |x| in [2^-band_bits,
 * 2^band_bits), where nothing in solve can overflow or underflow, the
 * check's smallest corrections included (multiples of 2^-900 or more, or
 * 0).  Anything else, inf and NaN included, wraps or lands above.
 */
static inline uint64_t band(double x)
{
	uint64_t i;

	memcpy(&i, &x, sizeof i);
	i <<= 1; /* drop the sign */
	return ((i ? i : uint64_t(1023 - band_bits) << 53) >> 53) - (1023 - band_bits);
}

/* x has its sign bit set, -0 included (std::signbit, always inline) */
static INLINE bool sign_bit(double x)
{
	uint64_t i;

	memcpy(&i, &x, sizeof i);
	return i >> 63;
}

/* rnd rounds a value of x's sign away from zero; to nearest counts so */
static inline bool away(rounding rnd, double x)
{
	return rnd == to_nearest || rnd == (sign_bit(x) ? downward : upward);
}

/* a root of x's sign beyond the range, rounded: inf, or the largest double toward zero */
static inline double overflowed(double x, rounding rnd)
{
	return copysign(away(rnd, x) ? HUGE_VAL : DBL_MAX, x);
}

/* x*2^n rounded once, as ldexp: the steps keep x normal until the last */
static double scale(double x, int n)
{
	if (n > 1023) {
		x *= 0x1p1023;
		n -= 1023;
		if (n > 1023) {
			x *= 0x1p1023;
			n = n - 1023 > 1023 ? 1023 : n - 1023;
		}
	} else if (n < -1022) {
		x *= 0x1p-969; /* 2^-1022 * 2^53 */
		n += 969;
		if (n < -1022) {
			x *= 0x1p-969;
			n = n + 969 < -1022 ? -1022 : n + 969;
		}
	}
	return x * pow2(n);
}

/* floor(log2 |x|) for finite x != 0, as ilogb */
static int expo(double x)
{
	uint64_t i;
	int e = -1023;

	memcpy(&i, &x, sizeof i);
	if ((i >> 52 & 0x7ff) == 0) { /* subnormal: x*2^64 is normal */
		x *= 0x1p64;
		memcpy(&i, &x, sizeof i);
		e -= 64;
	}
	return int(i >> 52 & 0x7ff) + e;
}

/* n/d*2^e, rounded once (in the processor's mode), for finite n and d */
OUT_OF_LINE static double quot_wide(double n, double d, int e)
{
	int en, ed;

	if (n == 0 || d == 0)
		return n / d;
	en = expo(n);
	ed = expo(d);
	n = scale(n, -en);
	d = scale(d, -ed);
	e += en - ed;  /* |n/d| in (1/2, 2) */
	if (e < -1076) /* below 2^-1075: rounds as any value there, in any mode */
		return copysign(0x1p-1022, n) / copysign(0x1p60, d);
	if (e < -1021) /* maybe subnormal: the division rounds, n*2^(e+1022) exact */
		return scale(n, e + 1022) / scale(d, 1022);
	return scale(n / d, e);
}

static inline double quot(double n, double d, int e)
{
	return e == 0 ? n / d : quot_wide(n, d, e);
}

/* x + y = s + the returned error, exactly (Knuth) */
static INLINE double sum_err(double x, double y, double s)
{
	double z = s - x;

	return (x - (s - z)) + (y - z);
}

/* x*y - p exactly, p = x*y rounded, where nothing overflows or underflows */
template <bool F>
static INLINE double prod_err(double x, double y, double p)
{
	if constexpr (F)
		return fma(x, y, -p);
	const double split = 0x1p27 + 1; /* Dekker: 26 and 27 bits */
	double t = unfused(split * x), xh = t - (t - x), xl = x - xh;
	double s = unfused(split * y), yh = s - (s - y), yl = y - yh;

	/* the halves' products are exact: fused or not, the same sums */
	return ((xh * yh - p) + xh * yl + xl * yh) + xl * yl;
}

/*
 * n - r*d rounded, r = n/d rounded (or n = d*d, r its rounded root):
 * with p = r*d, n - p is exact and so n - p - pe is rounded once, as
 * the fma rounds it (proofs/sharpen_qa.g, proofs/root_err.g)
 */
template <bool F>
static INLINE double residual(double n, double r, double d)
{
	if constexpr (F)
		return fma(-r, d, n);
	double p = r * d;

	p = unfused(p); /* not fused into n - p */
	return (n - p) - prod_err<false>(r, d, p);
}

/*
 * Newton's correction of s = sqrt(D) rounded, (D + Dl - s*s)/(2s), by
 * 1/(2s) as s*(0.5/D), which waits for s only as long as one product
 * does: s plus it is the square root of D + Dl within 2^-101.29 of it,
 * relatively (proofs/root_err.g)
 */
template <bool F>
static INLINE double root_err(two D, double s)
{
	return (residual<F>(D.hi, s, s) + D.lo) * (s * (0.5 / D.hi));
}

/*
 * h, normal, or its neighbour on the side of hl (not 0) where rnd goes
 * that way from h, by the bits: a branch on them no predictor learns
 */
static INLINE double pick(double h, double hl, rounding rnd)
{
	uint64_t i, il;
	bool out, up;

	memcpy(&i, &h, sizeof i);
	memcpy(&il, &hl, sizeof il);
	out = ((i ^ il) >> 63) == 0;              /* hl beyond |h| */
	up = rnd == rounding(upward + (i >> 63)); /* rnd rounds |h| up: upward for h > 0, downward for h < 0 */
	i += uint64_t(out == up) * (uint64_t(out) * 2 - 1);
	memcpy(&h, &i, sizeof h);
	return h;
}

/*
 * Ziv's test of r against h + hl, the root within 2^-99.65 of it: where
 * h + hl*(1 + 2^-43) still rounds to h, |hl| is short of half the gap
 * from h to its neighbour on hl's side by at least 2^-97 (1 - 2^-10) |h|
 * (a power of two with hl toward zero comes that close), so the root lies
 * strictly inside the interval that rounds to h (proofs/ziv.g).  NaN
 * where it fails: the root within 2^-43 of that gap of halfway.  The
 * product may be fused into the sum (clang's -ffp-contract=fast fuses
 * across the pragmas): the test then passes only where hl*(1 + 2^-43)
 * is at most the half gap, and so is its rounding, which is all the
 * proof asks, so the root is the same either way.
 * Rounded in a directed mode rnd: hl is the root less h within 2^-98 |h|,
 * so where |hl| > 2^-97 |h| the root lies strictly between h and its
 * neighbour on hl's side (|hl| is at most half the gap to it), not on
 * either: it rounds to that neighbour where the mode goes that way from
 * h, else to h.  NaN where the root lies nearer h than that, or on it:
 * the exact step decides.
 */
static INLINE double ziv(double r, double l, rounding rnd)
{
	double h = r + l, hl = (r - h) + l;

	if (rnd == to_nearest)
		return h == h + hl * 0x1.00000000002p0 ? h : NAN;
	return fabs(hl) > fabs(h) * 0x1p-97 ? pick(h, hl, rnd) : NAN;
}

/*
 * n/d*2^e, one rounding, in a directed mode rnd.  Where nothing leaves
 * the range (e = 0, n and d of the ordinary path's sizes), from x = n/d
 * rounded to nearest: the remainder n - x*d is then exact, and the root
 * less x has its sign times d's; elsewhere by the processor, its
 * rounding set to rnd around the quotient (which waits for every
 * operation before it).  n/0 is inf or NaN in every mode.  The
 * remainder by Dekker's product in either variant: the same bits, and
 * no fma where this code is not built for it.
 */
OUT_OF_LINE static double quot_in(double n, double d, int e, rounding rnd)
{
	double x, rem;

	if (d == 0)
		return n / d;
	if (e == 0 && (band(n) | band(d)) < 2 * uint64_t(band_bits)) {
		x = n / d;
		rem = residual<false>(n, x, d);
		return rem == 0 ? x : pick(x, sign_bit(d) ? -rem : rem, rnd);
	}
	env_round(rnd);
	x = opaque(quot(opaque(n), opaque(d), e));
	env_round(to_nearest);
	return x;
}

/* n/d*2^e, one rounding, in the direction rnd */
static INLINE double quot_r(double n, double d, int e, rounding rnd)
{
	return rnd == to_nearest ? quot(n, d, e) : quot_in(n, d, e, rnd);
}

/* one root, -b/(2*a), correctly rounded: 2*a is exact below 2^1023 */
OUT_OF_LINE static int one_root(double a, double b, rounding rnd, double *x1, double *x2)
{
	bool huge = !(fabs(a) < 0x1p1023);
	double d = huge ? a : 2 * a;
	int e = huge ? -1 : 0;

	*x1 = *x2 = quot_r(-b, d, e, rnd);
	return 1;
}

/*
 * The double nearest to (q + ql)/a from r = q/a rounded, where the test
 * decides it, else NaN: l = (q - r*a + ql)/a, by 1/a, which needs no r,
 * and h + hl = r + l is the root within 2^-100.4 of it
 * (proofs/sharpen_qa.g)
 */
template <bool F>
static INLINE double sharpen_qa(two q, double a, double r, rounding rnd)
{
	return ziv(r, (residual<F>(q.hi, r, a) + q.lo) * (1 / a), rnd);
}

/*
 * The same for c/(q + ql) from r = c/q rounded: l = (c - r*q - r*ql)/q,
 * the root within 2^-99.65 of h + hl (proofs/sharpen_cq.g).  Fused into
 * the difference, r*ql loses its rounding, at most 2^-103 |root|, from
 * a sum that bound covers with room to 2^-99 (ziv's): the same root.
 */
template <bool F>
static INLINE double sharpen_cq(double c, two q, double r, rounding rnd)
{
	return ziv(r, (residual<F>(c, r, q.hi) - r * q.lo) * (1 / q.hi), rnd);
}

/*
 * r*2^e for r normal: NaN where r is NaN or that is subnormal; beyond the
 * range as rnd rounds there
 */
static double widen(double r, int e, rounding rnd)
{
	if (r != r || expo(r) + e < -1022)
		return NAN;
	return expo(r) + e > 1023 ? overflowed(r, rnd) : scale(r, e);
}

/*
 * (q + ql)/a*2^e and c/(q + ql)*2^e by the same tests on significands
 * (e = -j or j): NaN also where the root is subnormal.  Beyond the range
 * it is what rnd gives there, as it should be: the root rounded with an
 * unbounded exponent is then 2^1024 or more.
 */
template <bool F>
static INLINE double wide_qa(two q, double a, int e, rounding rnd)
{
	int eq = expo(q.hi), ea = expo(a);

	q = {scale(q.hi, -eq), scale(q.lo, -eq)};
	a = scale(a, -ea);
	return widen(sharpen_qa<F>(q, a, q.hi / a, rnd), e + eq - ea, rnd);
}

template <bool F>
static INLINE double wide_cq(double c, two q, int e, rounding rnd)
{
	int ec = expo(c), eq = expo(q.hi);

	c = scale(c, -ec);
	q = {scale(q.hi, -eq), scale(q.lo, -eq)};
	return widen(sharpen_cq<F>(c, q, c / q.hi, rnd), e + ec - eq, rnd);
}

/* the side of -b/(2a) that q/a lies on: sign(q/a + b/(2a)) */
static inline int side_qa(const eq &e)
{
	return sign_bit(e.a) == sign_bit(e.b) ? -1 : 1;
}

/* the roots the check left undecided (NaN in r), decided exactly */
OUT_OF_LINE static void settle(const eq &e, two r, rounding rnd, double *xa, double *xc)
{
	int side = side_qa(e);

	*xa = r.hi == r.hi ? r.hi : sqeq_rounded(e.a, e.b, e.c, side, *xa, rnd);
	*xc = r.lo == r.lo ? r.lo : sqeq_rounded(e.a, e.b, e.c, -side, *xc, rnd);
}

/*
 * y*2^k, y normal, as the exact step's starting point: of y's sign, and
 * held within the normal range, so that nothing overflows or underflows
 * for it (the search gallops from there)
 */
static INLINE double start(double y, int k)
{
	int e = expo(y) + k;

	return e < -1022 ? copysign(DBL_MIN, y) : e > 1023 ? copysign(DBL_MAX, y)
							   : scale(y, k);
}

/*
 * r*2^k for a normal r or NaN, by its exponent bits: NaN where that is
 * subnormal, for the exact step; beyond the range as rnd rounds there.
 */
static INLINE double unscale(double r, int k, rounding rnd)
{
	uint64_t i;
	int e;

	memcpy(&i, &r, sizeof i);
	e = int(i >> 52 & 0x7ff) + k; /* the biased exponent of r*2^k */
	if (r != r || e < 1)
		return NAN;
	if (e > 2046)
		return overflowed(r, rnd);
	i += uint64_t(k) << 52;
	memcpy(&r, &i, sizeof r);
	return r;
}

/*
 * q/A and C/q, the roots of the scaled equation, candidates in *xa, *xc,
 * and checked, the checked roots or NaN returned, from w = t + err =
 * -2 sign(B) (q + ql).  Quotients and check are those of the equation
 * times -2 sign(B): w/A2 and C2/w, A2 = -2 sign(B) A and C2 likewise,
 * where each step is the step on q, A and C times the same power of two
 * and sign, and rounds the same, so the bits are the same without q's
 * halving before the divisions.  Rescaled, the roots are 2^k times
 * these; there |q| is in [2^-2, 2^3) and |A|, |C| below 2^3, and where
 * A and C are at least 2^-900 every product and residual of the check
 * stays above 2^-969, and nothing underflows.
 */
template <bool F>
static INLINE two check(const scaled &s, two w, double *xa, double *xc)
{
	double twice = copysign(2.0, -s.B), A2 = s.A * twice, C2 = s.C * twice;
	double ya = w.hi / A2, yc = C2 / w.hi;
	two r = {sharpen_qa<F>(w, A2, ya, s.rnd), sharpen_cq<F>(C2, w, yc, s.rnd)};

	*xa = ya, *xc = yc;
	if (!s.wide)
		return r;
	r = {unscale(r.hi, s.k, s.rnd), unscale(r.lo, s.k, s.rnd)};
	if (r.hi != r.hi || r.lo != r.lo) /* where the exact step starts */
		*xa = start(ya, s.k), *xc = start(yc, s.k);
	return r;
}

/*
 * The same where A or C is below 2^-900 (b*b beyond about 2^1800 |a*c|),
 * from q + ql: each quotient with its power of two applied in the same
 * rounding, and checked on significands.
 */
template <bool F>
static INLINE two check_tiny(const eq &e, const scaled &s, two q, double *xa, double *xc)
{
	*xa = quot_wide(q.hi, e.a, -s.j), *xc = quot_wide(e.c, q.hi, s.j);
	return {wide_qa<F>(q, e.a, -s.j, s.rnd), wide_cq<F>(e.c, q, s.j, s.rnd)};
}

/*
 * Two roots from D + Dl, the discriminant of the scaled equation: first
 * q/a and c/q, then checked, and decided exactly where the check cannot.
 * q + ql is -(B + sign(B)*sqrt(D + Dl))/2 within 2^-101.05 of it,
 * relatively (proofs/q.g).
 */
template <bool F>
static INLINE int roots(const eq &e, const scaled &s, two D, double *x1, double *x2)
{
	double sd = sqrt(D.hi), t = fabs(s.B) + sd;
	two q = {copysign(t, -s.B) / 2, 0}; /* -(B + sign(B)*sqrt(D))/2 */
	double xa, xc;

	if (e.a != 0 && e.c != 0) {
		double err = sum_err(fabs(s.B), sd, t) + root_err<F>(D, sd);
		two r;

		if (s.wide && (fabs(s.A) < 0x1p-900 || fabs(s.C) < 0x1p-900)) {
			q.lo = (sign_bit(s.B) ? err : -err) / 2;
			r = check_tiny<F>(e, s, q, &xa, &xc);
		} else {
			r = check<F>(s, {t, err}, &xa, &xc);
		}
		if (r.hi == r.hi && r.lo == r.lo)
			xa = r.hi, xc = r.lo;
		else
			settle(e, r, s.rnd, &xa, &xc);
	} else { /* q = -B exactly, and each root one quotient */
		xa = quot_r(q.hi, e.a, -s.j, s.rnd);
		xc = e.c != 0 ? quot_r(e.c, q.hi, s.j, s.rnd) : copysign(0.0, e.a); /* 0 with the sign of a */
	}
	*x1 = sign_bit(e.b) ? xc : xa;
	*x2 = sign_bit(e.b) ? xa : xc;
	return 2;
}

/*
 * The discriminant where d = P - S is exact but cancelled, P and S the
 * rounded B*B and A4*C, pe and se their errors: d + pe - se summed
 * without loss (Kahan's discriminant), so that D + Dl is the exact
 * discriminant (proofs/discriminant_near.g).
 */
template <bool F>
static INLINE int near(const eq &e, const scaled &s, double d, two err, double *x1, double *x2)
{
	double pe = err.hi, se = err.lo;
	double h = pe - se, hl = sum_err(pe, -se, h);
	double dh = d + h, dhl = sum_err(d, h, dh);
	double lo = dhl + hl, D = dh + lo, Dl = sum_err(dh, lo, D);

	return roots<F>(e, s, {D, Dl}, x1, x2);
}

/*
 * near<F> out of line: on the ordinary path from the coefficients in
 * registers, so that nothing is stored for it before the branch; on the
 * rescaled path from the equation and the scaled one.
 */
template <bool D>
OUT_OF_LINE static int near_split(double a, double b, double c, double d, two err, rounding rnd, double *x1,
	double *x2)
{
	return near<false>({a, b, c}, {a, b, c, 0, 0, false, D ? rnd : to_nearest}, d, err, x1, x2);
}

OUT_OF_LINE static int near_wide_split(const eq &e, const scaled &s, double d, two err, double *x1, double *x2)
{
	return near<false>(e, s, d, err, x1, x2);
}

#if FUSED
template <bool D>
FMA_TARGET OUT_OF_LINE static int near_fused(double a, double b, double c, double d, two err, rounding rnd,
	double *x1, double *x2)
{
	return near<true>({a, b, c}, {a, b, c, 0, 0, false, D ? rnd : to_nearest}, d, err, x1, x2);
}

FMA_TARGET OUT_OF_LINE static int near_wide_fused(const eq &e, const scaled &s, double d, two err, double *x1,
	double *x2)
{
	return near<true>(e, s, d, err, x1, x2);
}
#else
#define near_fused near_split
#define near_wide_fused near_wide_split
#endif

/*
 * The case, then the roots, of the scaled equation s, tol the tolerance
 * scaled as d is.  Elsewhere than near, D = d and Dl its rounding error
 * and those of both products, |Dl| <= 4.5*2^-53 D: D + Dl is the exact
 * discriminant within 6.5*2^-106 of it, relatively
 * (proofs/discriminant.g).  D > 0 wherever d > 0: rounding is monotone,
 * so P > S means B*B > 4*A*C.
 */
template <bool F>
static INLINE int solve(const eq &e, const scaled &s, double tol, double *x1, double *x2)
{
	double P = s.B * s.B, A4 = 4 * s.A, S = A4 * s.C;
	P = unfused(P), S = unfused(S);
	double d = P - S; /* d*2^(2j) */
	double pe, se;

	/* the case as branches: clang makes a count's value dearer */
	if (none(d))
		return 0;
	if (single(d, tol))
		return one_root(e.a, e.b, s.rnd, x1, x2);
	/* the products' rounding errors, exactly: B*B - A4*C = d + pe - se */
	pe = prod_err<F>(s.B, s.B, P), se = prod_err<F>(A4, s.C, S);
	if (d < S) { /* S in (P/2, P): d is exact, and cancelled */
		if (s.wide)
			return (F ? near_wide_fused : near_wide_split)(e, s, d, {pe, se}, x1, x2);
		if (s.rnd == to_nearest) /* that instance with no rounding to choose */
			return (F ? near_fused<false> : near_split<false>)(e.a, e.b, e.c, d, {pe, se}, s.rnd, x1, x2);
		return (F ? near_fused<true> : near_split<true>)(e.a, e.b, e.c, d, {pe, se}, s.rnd, x1, x2);
	}
	return roots<F>(e, s, {d, sum_err(P, -S, d) + (pe - se)}, x1, x2);
}

/*
 * j and k for a and c not zero, from the exponents (hb: b not zero):
 * t <= log2 of the larger of b*b and |a*c| < t + 2
 */
static INLINE void shifts(int ea, int eb, bool hb, int ec, int *j, int *k)
{
	int t = hb && 2 * eb > ea + ec ? 2 * eb : ea + ec;

	*j = -t / 2; /* B*B or |A*C| in [2^-2, 2^4) */
	*k = (ec - ea) / 2;
}

/* j and k of the scaling, for finite a, b, c */
static INLINE scaled scales(const eq &e)
{
	int ea = e.a != 0 ? expo(e.a) : 0;
	int eb = e.b != 0 ? expo(e.b) : 0;
	int ec = e.c != 0 ? expo(e.c) : 0;
	int j = -eb, k; /* t = 2*eb, or 0 where b = 0 too */

	if (e.a != 0 && e.c != 0)
		shifts(ea, eb, e.b != 0, ec, &j, &k);
	else if (e.a != 0)
		k = -ea - j; /* A near 1, C = 0 */
	else if (e.c != 0)
		k = ec + j; /* C near 1, A = 0 */
	else
		k = 0;
	return {scale(e.a, j + k), scale(e.b, j), scale(e.c, j - k), j, k, true, to_nearest};
}

template <bool F>
static INLINE int solve_wide(const eq &e, double tol, rounding rnd, double *x1, double *x2)
{
	scaled s;

	if (!isfinite(e.a) || !isfinite(e.b) || !isfinite(e.c))
		return sqeq_textbook(e.a, e.b, e.c, tol, x1, x2);
	s = scales(e);
	s.rnd = rnd;
	return solve<F>(e, s, scale(tol, 2 * s.j), x1, x2);
}

/* x is neither NaN, inf, 0 nor subnormal, nor the largest or smallest normal double */
static inline bool plain(double x)
{
	uint64_t i;

	memcpy(&i, &x, sizeof i);
	i &= ~(1ULL << 63);
	return i > 1ULL << 52 && i < 0x7fefffffffffffffULL;
}

/*
 * The flags a nonzero root deserves that rounds to y, from cmp(x) =
 * sign(|root| - x) for x > 0 (inf counting as 2^1024): overflow where y
 * is inf, or the largest double with the root 2^1024 or more; underflow
 * where y is below 2^-1022, or is it with the root below, and not the
 * root.
 */
template <class Cmp>
static unsigned rounded_flags(double y, Cmp cmp)
{
	uint64_t i;

	memcpy(&i, &y, sizeof i);
	i &= ~(1ULL << 63);
	if (i >= 0x7ff0000000000000ULL || (i == 0x7fefffffffffffffULL && cmp(HUGE_VAL) >= 0))
		return raised_overflow | raised_inexact;
	if (i <= 1ULL << 52 && (i < 1ULL << 52 || cmp(DBL_MIN) < 0) && (i == 0 || cmp(fabs(y)) != 0))
		return raised_underflow | raised_inexact;
	return 0;
}

/* for y, |n/d|*2^-k rounded, d != 0 */
static unsigned quotient_flags(double n, double d, int k, double y)
{
	if (d == 0)
		return n == 0 ? raised_invalid : raised_divbyzero;
	if (n == 0)
		return 0;
	return rounded_flags(y, [&](double x) { return sqeq_quotient_side(n, d, k, x); });
}

/* for y, the root on side s of -b/(2a) rounded, a and c not zero */
static unsigned root_flags(const eq &e, int s, double y)
{
	int sign = sign_bit(y) ? -1 : 1;

	return rounded_flags(y, [&](double x) { return sign * sqeq_side(e.a, e.b, e.c, s, copysign(x, y)); });
}

/*
 * The flags that n roots x1, x2 deserve, as IEEE 754 has them for one
 * operation: overflow where the root rounded with an unbounded exponent
 * is beyond the largest double, underflow where the root is below 2^-1022
 * (before rounding) and not the double returned, divide-by-zero for the
 * infinite root of a = 0, invalid for a NaN root from coefficients that
 * are not NaN.  Inexact is left as it came.
 */
OUT_OF_LINE static unsigned deserved(const eq &e, int n, double x1, double x2)
{
	double xa = sign_bit(e.b) ? x2 : x1, xc = sign_bit(e.b) ? x1 : x2;

	if (!isfinite(e.a) || !isfinite(e.b) || !isfinite(e.c))
		return n && !isnan(e.a) && !isnan(e.b) && !isnan(e.c) && (isnan(x1) || isnan(x2)) ? raised_invalid : 0;
	if (n == 0)
		return 0;
	if (n == 1)
		return quotient_flags(e.b, e.a, 1, x1);
	if (e.a == 0 || e.c == 0) /* -b/a and 0, or inf and -c/b */
		return quotient_flags(e.b, e.a, 0, xa) | (e.c != 0 ? quotient_flags(e.c, e.b, 0, xc) : 0);
	return root_flags(e, side_qa(e), xa) | root_flags(e, -side_qa(e), xc);
}

/* the biased exponent of x: 0 for 0 and subnormals, 2047 for inf and NaN */
static inline int biased(double x)
{
	uint64_t i;

	memcpy(&i, &x, sizeof i);
	return int(i >> 52 & 0x7ff);
}

/* x is +0 or -0, by its bits */
static inline bool zero(double x)
{
	uint64_t i;

	memcpy(&i, &x, sizeof i);
	return i << 1 == 0;
}

/* 2^n is a normal double */
static inline bool normal(int n)
{
	return unsigned(n + 1022) <= 2045;
}

/*
 * The scaling of scales() where nothing in solve can meet a subnormal
 * or raise a flag unasked, whatever the flush mode: a and c normal, b
 * normal or 0, each power of two normal, so one product scales each
 * coefficient, and A, C and B (unless 0) at least 2^-band_bits, where the
 * scaled equation is one the ordinary path could take, so that no step
 * underflows; b at least 2^-1019 a by the exponents, so that no single
 * root -b/(2a) is subnormal; d is 0 or beyond 2^-700, so a tolerance
 * scaled to 0 changes no case; and 2^k times a root, where subnormal,
 * unscale leaves to the exact step.  By the bits: where subnormals are
 * flushed, a comparison reads one as 0.  False elsewhere.
 */
static INLINE bool trial_scales(const eq &e, scaled *s)
{
	int ea = biased(e.a) - 1023, eb = biased(e.b) - 1023, ec = biased(e.c) - 1023, j, k;
	bool hb = !zero(e.b);

	if (!normal(ea) || !normal(ec) || (hb && !normal(eb)))
		return false;
	shifts(ea, eb, hb, ec, &j, &k);
	if (!normal(j + k) || !normal(j) || !normal(j - k) || ea + j + k < -band_bits || ec + j - k < -band_bits ||
		(hb && (eb + j < -band_bits || eb - ea < -1019)))
		return false;
	*s = {e.a * pow2(j + k), e.b * pow2(j), e.c * pow2(j - k), j, k, true, s->rnd};
	return true;
}

/*
 * tol*2^n for tol >= 0 as the trial compares d with it, and with no flag
 * raised: inf beyond the range, 0 below 2^-1022 (d is 0 or beyond 2^-700
 * there, so that changes no case)
 */
static INLINE double tol_scaled(double tol, int n)
{
	int e = tol != 0 ? expo(tol) + n : 0;

	return e > 1023 ? HUGE_VAL : e < -1022 ? 0
					       : scale(tol, n);
}

/*
 * The rescaled path in the environment as it stands, where trial_scales
 * holds: -1 where it does not, for the caller to solve again held.  A
 * subnormal root of two the exact step decides, by integer arithmetic
 * on the bits that the mode does not touch, from a normal candidate;
 * that and 2^k applied by the bits raise no flag, so where a root comes
 * out beyond the normal range the flags it deserves are raised here.
 */
template <bool F>
static INLINE int trial(double a, double b, double c, double tol, rounding rnd, double *x1, double *x2)
{
	eq e = {a, b, c};
	scaled s = {0, 0, 0, 0, 0, true, rnd};
	int n;

	if (!trial_scales(e, &s))
		return -1;
	n = solve<F>(e, s, tol_scaled(tol, 2 * s.j), x1, x2);
	/* the scaled roots lie in [2^-101, 2^100]: only |k| > 920 takes one to an end of the range */
	if (n == 2 && predict_false(unsigned(s.k + 900) > 1800) && (!plain(*x1) || !plain(*x2)))
		raise_flags(deserved(e, 2, *x1, *x2));
	return n;
}

/*
 * The roots, with the flags they deserve, where the path meets subnormals
 * and its arithmetic can raise flags unasked (a correction below 2^-1022,
 * a candidate for the exact step, a comparison with NaN): solved in the
 * core's own environment, whatever the caller's (flushing turned off,
 * traps masked), and its flags replaced by inexact and what the roots
 * deserve.
 */
template <bool F>
static INLINE int held(const eq &e, double tol, rounding rnd, double *x1, double *x2)
{
	fpenv m = env_get();
	fpsave saved = env_hold(m);
	int n;

	env_flush_refused();
	n = solve_wide<F>({opaque(e.a), opaque(e.b), opaque(e.c)}, tol, rnd, x1, x2);
	env_give_back(saved, raised_inexact | (n ? deserved(e, n, opaque(*x1), opaque(*x2)) : 0));
	return n;
}

/* each variant whole: the ordinary path inline, the rescaled out of line */
OUT_OF_LINE static int held_split(const eq &e, double tol, rounding rnd, double *x1, double *x2)
{
	return held<false>(e, tol, rnd, x1, x2);
}

/*
 * The rescaled path, the trial first: the coefficients come in registers
 * and go to memory only where it fails, so none of its loads waits on a
 * store, and the ordinary path reaches it by a jump.
 */
template <bool D>
OUT_OF_LINE static int rescaled_split(double a, double b, double c, double tol, rounding rnd, double *x1,
	double *x2)
{
	int n = trial<false>(a, b, c, tol, D ? rnd : to_nearest, x1, x2);
	eq e = {a, b, c};

	return n >= 0 ? n : held_split(e, tol, rnd, x1, x2);
}

/* the whole solve of variant F, by the path its coefficients take, its roots rounded as rnd */
template <bool F>
static INLINE int by_path(double a, double b, double c, double tol, rounding rnd, double *x1, double *x2);

#if FUSED
FMA_TARGET OUT_OF_LINE static int held_fused(const eq &e, double tol, rounding rnd, double *x1, double *x2)
{
	return held<true>(e, tol, rnd, x1, x2);
}

template <bool D>
FMA_TARGET OUT_OF_LINE static int rescaled_fused(double a, double b, double c, double tol, rounding rnd,
	double *x1, double *x2)
{
	int n = trial<true>(a, b, c, tol, D ? rnd : to_nearest, x1, x2);
	eq e = {a, b, c};

	return n >= 0 ? n : held_fused(e, tol, rnd, x1, x2);
}
#else
#define rescaled_fused rescaled_split
#endif

template <bool F>
static INLINE int by_path(double a, double b, double c, double tol, rounding rnd, double *x1, double *x2)
{
	if ((band(a) | band(b) | band(c)) < 2 * uint64_t(band_bits))
		return solve<F>({a, b, c}, {a, b, c, 0, 0, false, rnd}, tol, x1, x2);
	if (rnd == to_nearest) /* that instance with no rounding to choose */
		return (F ? rescaled_fused<false> : rescaled_split<false>)(a, b, c, tol, rnd, x1, x2);
	return (F ? rescaled_fused<true> : rescaled_split<true>)(a, b, c, tol, rnd, x1, x2);
}

/*
 * The rounding the arithmetic does, asked of itself: 1 + t and -1 - t,
 * t = 2^-53 (1 + 2^-25), both round away from 1 in magnitude, to 1 +
 * 2^-52, only to nearest; upward moves only the one, downward only the
 * other, toward zero neither; and only then is their product
 * -(1 + 2^-51 + 2^-104) rather than a double, rounded to -(1 + 2^-51).
 * Reading the mode from its register would wait for every operation
 * before it to finish.  (In a directed mode the register is read all the
 * same, to be set back, and the direction taken from it: the solve then
 * waits for it, which costs less than letting it overlap the setting of
 * the mode.)
 */
#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>

/* the same in one addition of two lanes, compared with one instruction */
static INLINE bool rounds_to_nearest()
{
	__m128d one = _mm_set_pd(-1.0, 1.0), t = _mm_set_pd(-0x1.0000002p-53, 0x1.0000002p-53);

	__asm__(""
		: "+x"(one)); /* not folded */
	return _mm_movemask_pd(_mm_cmpeq_pd(_mm_add_pd(one, t), _mm_set_pd(-(1 + 0x1p-52), 1 + 0x1p-52))) == 3;
}
#else
static INLINE bool rounds_to_nearest()
{
	double t = opaque(0x1.0000002p-53), one = opaque(1.0);

	return (one + t) * (-one - t) == -(1 + 0x1p-51);
}
#endif

/*
 * In a rounding mode other than to nearest: the core's own environment
 * set for the solve, the roots rounded in the caller's direction, the
 * caller's set back, and the flags the roots deserve raised in it, with
 * inexact (reading the flags would wait as reading the mode does).  The
 * coefficients pass to the arithmetic only after the one is set, and the
 * roots come from it before the other.
 */
template <bool F>
static INLINE int directed(double a, double b, double c, double tol, double *x1, double *x2)
{
	fpenv m = env_get();
	fpsave saved = env_hold(m);
	int n = by_path<F>(opaque(a), opaque(b), opaque(c), tol, env_rounding(m), x1, x2);
	double r1 = n ? opaque(*x1) : 0, r2 = n ? opaque(*x2) : 0;
	eq e = {a, b, c};

	env_give_back(saved, raised_inexact | (n && !(plain(r1) && plain(r2)) ? deserved(e, n, r1, r2) : 0));
	return n;
}

static int roots_split(double a, double b, double c, double tol, double *x1, double *x2)
{
	return by_path<false>(a, b, c, tol, to_nearest, x1, x2);
}

OUT_OF_LINE static int directed_split(double a, double b, double c, double tol, double *x1, double *x2)
{
	return directed<false>(a, b, c, tol, x1, x2);
}

#if FUSED
FMA_TARGET static int roots_fused(double a, double b, double c, double tol, double *x1, double *x2)
{
	return by_path<true>(a, b, c, tol, to_nearest, x1, x2);
}

FMA_TARGET OUT_OF_LINE static int directed_fused(double a, double b, double c, double tol, double *x1, double *x2)
{
	return directed<true>(a, b, c, tol, x1, x2);
}
#else
#define roots_fused roots_split
#define directed_fused directed_split
#endif

#if FUSED == 2
/*
 * fma, and the system saving the registers it uses: CPUID leaf 1's FMA,
 * AVX and OSXSAVE bits, and XCR0's SSE and AVX state.  Asked once; the
 * answer is the same for every thread, so a race only asks twice.
 */
static bool has_fma()
{
	static int known; /* 0 not yet asked, 1 no, 2 yes */
	int k = __atomic_load_n(&known, __ATOMIC_RELAXED);
	unsigned a, b, c, d, lo, hi;

	if (k)
		return k == 2;
	k = 1;
	if (__get_cpuid(1, &a, &b, &c, &d) && (c & bit_FMA) && (c & bit_AVX) && (c & bit_OSXSAVE)) {
		__asm__("xgetbv"
			: "=a"(lo), "=d"(hi)
			: "c"(0));
		k = (lo & 6) == 6 ? 2 : 1;
	}
	__atomic_store_n(&known, k, __ATOMIC_RELAXED);
	return k == 2;
}
#else
static bool has_fma()
{
	return FUSED == 1;
}
#endif

bool sqeq_fused()
{
	return has_fma();
}

/* the rounding asked once a call: to nearest, or another (directed) */
int sqeq_roots_split(double a, double b, double c, double tol, double *x1, double *x2)
{
	if (predict_false(!rounds_to_nearest()))
		return directed_split(a, b, c, tol, x1, x2);
	return roots_split(a, b, c, tol, x1, x2);
}

int sqeq_roots_fused(double a, double b, double c, double tol, double *x1, double *x2)
{
	if (!has_fma())
		return sqeq_roots_split(a, b, c, tol, x1, x2);
	if (predict_false(!rounds_to_nearest()))
		return directed_fused(a, b, c, tol, x1, x2);
	return roots_fused(a, b, c, tol, x1, x2);
}

int sqeq_roots(double a, double b, double c, double tol, double *x1, double *x2)
{
#if FUSED == 1
	if (predict_false(!rounds_to_nearest()))
		return directed_fused(a, b, c, tol, x1, x2);
	return roots_fused(a, b, c, tol, x1, x2);
#else
	return sqeq_roots_fused(a, b, c, tol, x1, x2);
#endif
}

int sqeq_solve(double a, double b, double c, double *x1, double *x2)
{
	return sqeq_roots(a, b, c, 0, x1, x2);
}
