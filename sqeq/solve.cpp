// Real roots of a*x^2 + b*x + c = 0 in binary64, each the double nearest
// to the exact root of the coefficients as given.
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
// outside [2^-256, 2^256) are rescaled first: multiplying the equation
// by 2^(j-k) and putting x = 2^k*y keeps the roots, apart from the factor:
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
// The rescaled path runs first without reading the flush mode, as a
// trial that answers only where no subnormal can change a root (normal
// coefficients, scaled ones of 2^-300 or more, and no subnormal single
// root: the exact step is integer arithmetic); elsewhere it runs again
// with subnormals as IEEE 754 has them (wide).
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
// rounded, ties to even (which only a subnormal root can meet: a root
// halfway between two normal doubles has 54 significant bits, and by the
// rational root theorem c would need them too).
#include "binary64.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "core.h"

#if defined(__GNUC__)
#define OUT_OF_LINE __attribute__((noinline))
#define INLINE inline __attribute__((always_inline))
#else
#define OUT_OF_LINE
#define INLINE inline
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

/* A*y^2 + B*y + C = 0 with A = a*2^(j+k), B = b*2^j, C = c*2^(j-k) */
struct scaled {
	double A, B, C;
	int j, k;
	bool wide; /* rescaled: j or k not 0 */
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

/* n/d*2^e, rounded once, for finite n and d */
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
	if (e < -1021) /* maybe subnormal: the division rounds */
		return scale(n, e + 1022) / scale(d, 1022);
	return scale(n / d, e);
}

static inline double quot(double n, double d, int e)
{
	return e == 0 ? n / d : quot_wide(n, d, e);
}

/* one root, -b/(2*a), correctly rounded: 2*a is exact below 2^1023 */
OUT_OF_LINE static int one_root(double a, double b, double *x1, double *x2)
{
	*x1 = *x2 = fabs(a) < 0x1p1023 ? -b / (2 * a) : quot_wide(-b, a, -1);
	return 1;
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
 */
static INLINE double ziv(double r, double l)
{
	double h = r + l, hl = (r - h) + l;

	return h == h + hl * 0x1.00000000002p0 ? h : NAN;
}

/*
 * The double nearest to (q + ql)/a from r = q/a rounded, where the test
 * decides it, else NaN: l = (q - r*a + ql)/a, by 1/a, which needs no r,
 * and h + hl = r + l is the root within 2^-100.4 of it
 * (proofs/sharpen_qa.g)
 */
template <bool F>
static INLINE double sharpen_qa(two q, double a, double r)
{
	return ziv(r, (residual<F>(q.hi, r, a) + q.lo) * (1 / a));
}

/*
 * The same for c/(q + ql) from r = c/q rounded: l = (c - r*q - r*ql)/q,
 * the root within 2^-99.65 of h + hl (proofs/sharpen_cq.g).  Fused into
 * the difference, r*ql loses its rounding, at most 2^-103 |root|, from
 * a sum that bound covers with room to 2^-99 (ziv's): the same root.
 */
template <bool F>
static INLINE double sharpen_cq(double c, two q, double r)
{
	return ziv(r, (residual<F>(c, r, q.hi) - r * q.lo) * (1 / q.hi));
}

/* r*2^e for r normal: NaN where r is NaN or that is subnormal */
static double widen(double r, int e)
{
	if (r != r || expo(r) + e < -1022)
		return NAN;
	return scale(r, e);
}

/*
 * (q + ql)/a*2^e and c/(q + ql)*2^e by the same tests on significands
 * (e = -j or j): NaN also where the root is subnormal.  Beyond the range
 * it is inf, as it should be: the nearest double with an unbounded
 * exponent is then 2^1024 or more.
 */
template <bool F>
static INLINE double wide_qa(two q, double a, int e)
{
	int eq = expo(q.hi), ea = expo(a);

	q = {scale(q.hi, -eq), scale(q.lo, -eq)};
	a = scale(a, -ea);
	return widen(sharpen_qa<F>(q, a, q.hi / a), e + eq - ea);
}

template <bool F>
static INLINE double wide_cq(double c, two q, int e)
{
	int ec = expo(c), eq = expo(q.hi);

	c = scale(c, -ec);
	q = {scale(q.hi, -eq), scale(q.lo, -eq)};
	return widen(sharpen_cq<F>(c, q, c / q.hi), e + ec - eq);
}

/* the roots the check left undecided (NaN in r), decided exactly */
OUT_OF_LINE static void settle(const eq &e, two r, double *xa, double *xc)
{
	int side = signbit(e.a) == signbit(e.b) ? -1 : 1; /* sign(q/a + b/(2a)) */

	*xa = r.hi == r.hi ? r.hi : sqeq_nearest(e.a, e.b, e.c, side, *xa);
	*xc = r.lo == r.lo ? r.lo : sqeq_nearest(e.a, e.b, e.c, -side, *xc);
}

/*
 * r*2^k for a normal r or NaN, by its exponent bits: NaN where that is
 * subnormal, for the exact step; inf beyond the range.
 */
static INLINE double unscale(double r, int k)
{
	uint64_t i;
	int e;

	memcpy(&i, &r, sizeof i);
	e = int(i >> 52 & 0x7ff) + k; /* the biased exponent of r*2^k */
	if (r != r || e < 1)
		return NAN;
	if (e > 2046)
		return copysign(HUGE_VAL, r);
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
	two r = {sharpen_qa<F>(w, A2, ya), sharpen_cq<F>(C2, w, yc)};

	*xa = ya, *xc = yc;
	if (!s.wide)
		return r;
	r = {unscale(r.hi, s.k), unscale(r.lo, s.k)};
	if (r.hi != r.hi || r.lo != r.lo) /* where the exact step starts */
		*xa = scale(ya, s.k), *xc = scale(yc, s.k);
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
	return {wide_qa<F>(q, e.a, -s.j), wide_cq<F>(e.c, q, s.j)};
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
			q.lo = (signbit(s.B) ? err : -err) / 2;
			r = check_tiny<F>(e, s, q, &xa, &xc);
		} else {
			r = check<F>(s, {t, err}, &xa, &xc);
		}
		if (r.hi == r.hi && r.lo == r.lo)
			xa = r.hi, xc = r.lo;
		else
			settle(e, r, &xa, &xc);
	} else { /* q = -B exactly, and each root one rounding already */
		xa = quot(q.hi, e.a, -s.j);
		xc = quot(e.c != 0 ? e.c : copysign(0.0, e.a * q.hi), q.hi, s.j); /* 0 with the sign of a */
	}
	*x1 = signbit(e.b) ? xc : xa;
	*x2 = signbit(e.b) ? xa : xc;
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
OUT_OF_LINE static int near_split(double a, double b, double c, double d, two err, double *x1, double *x2)
{
	return near<false>({a, b, c}, {a, b, c, 0, 0, false}, d, err, x1, x2);
}

OUT_OF_LINE static int near_wide_split(const eq &e, const scaled &s, double d, two err, double *x1, double *x2)
{
	return near<false>(e, s, d, err, x1, x2);
}

#if FUSED
FMA_TARGET OUT_OF_LINE static int near_fused(double a, double b, double c, double d, two err, double *x1,
	double *x2)
{
	return near<true>({a, b, c}, {a, b, c, 0, 0, false}, d, err, x1, x2);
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
		return one_root(e.a, e.b, x1, x2);
	/* the products' rounding errors, exactly: B*B - A4*C = d + pe - se */
	pe = prod_err<F>(s.B, s.B, P), se = prod_err<F>(A4, s.C, S);
	if (d < S) /* S in (P/2, P): d is exact, and cancelled */
		return s.wide ? (F ? near_wide_fused : near_wide_split)(e, s, d, {pe, se}, x1, x2)
			      : (F ? near_fused : near_split)(e.a, e.b, e.c, d, {pe, se}, x1, x2);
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
	return {scale(e.a, j + k), scale(e.b, j), scale(e.c, j - k), j, k, true};
}

template <bool F>
static INLINE int solve_wide(const eq &e, double tol, double *x1, double *x2)
{
	scaled s;

	if (!isfinite(e.a) || !isfinite(e.b) || !isfinite(e.c))
		return sqeq_textbook(e.a, e.b, e.c, tol, x1, x2);
	s = scales(e);
	return solve<F>(e, s, scale(tol, 2 * s.j), x1, x2);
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
 * that matters, whatever the flush mode: a and c normal, b normal or 0,
 * each power of two normal, so one product scales each coefficient, and
 * A, C and B (unless 0) at least 2^-300.  Then every product, residual
 * and quotient of solve is 2^-969 or more, but r*ql in sharpen_cq and l
 * and hl*M in ziv, corrections to a root of at least 2^-303 whose
 * underflow, flushed or not, the sharpen scripts' and ziv.g's terms
 * cover; d is 0 or beyond 2^-700, so a tolerance scaled to a flushed 0
 * changes no case; and 2^k times a root, where subnormal, unscale leaves
 * to the exact step.  By the bits: where subnormals are flushed, a
 * comparison reads one as 0.  False elsewhere.
 */
static INLINE bool trial_scales(const eq &e, scaled *s)
{
	int ea = biased(e.a) - 1023, eb = biased(e.b) - 1023, ec = biased(e.c) - 1023, j, k;
	bool hb = !zero(e.b);

	if (!normal(ea) || !normal(ec) || (hb && !normal(eb)))
		return false;
	shifts(ea, eb, hb, ec, &j, &k);
	if (!normal(j + k) || !normal(j) || !normal(j - k) || ea + j + k < -300 || ec + j - k < -300 || (hb && eb + j < -300))
		return false;
	*s = {e.a * pow2(j + k), e.b * pow2(j), e.c * pow2(j - k), j, k, true};
	return true;
}

/*
 * The rescaled path without the flush mode's read, where trial_scales
 * holds: -1 where it does not, and for a single root that is subnormal
 * or flushed, for the caller to solve again with the mode read (wide).
 * Two roots need no such care: one the check leaves, a subnormal one
 * among them, the exact step decides, by integer arithmetic on the bits
 * that the mode does not touch, from whatever candidate.
 */
template <bool F>
static INLINE int trial(double a, double b, double c, double tol, double *x1, double *x2)
{
	eq e = {a, b, c};
	scaled s;
	int n;

	if (!trial_scales(e, &s))
		return -1;
	n = solve<F>(e, s, scale(tol, 2 * s.j), x1, x2);
	return n == 1 && !(fabs(*x1) >= 0x1p-1022) ? -1 : n; /* subnormal, or flushed */
}

/*
 * The biased exponent of |x| less that of 2^-256, with 1 for 0 as x:
 * below 512 when x = 0 or |x| in [2^-256, 2^256), where nothing in solve
 * can overflow or underflow.  Anything else, inf and NaN included, wraps
 * or lands above.
 */
static inline uint64_t band(double x)
{
	uint64_t i;

	memcpy(&i, &x, sizeof i);
	i <<= 1; /* drop the sign */
	return ((i ? i : 0x3ffULL << 53) >> 53) - 767;
}

/*
 * The rescaled path f with subnormals as IEEE 754 has them, where the
 * processor flushes them to zero (binary64.h: a program linked with
 * -ffast-math or -Ofast starts so), where the trial could not answer,
 * for it meets them there: coefficients, scaled A and C, quotients and
 * roots.  The ordinary path could meet one
 * only as a correction below 2^-1022 (r*ql in sharpen_cq, l in ziv) to a
 * residual of at least 2^-876 or 0, or to a root of at least 2^-515,
 * which it cannot move: it runs as it finds the processor, and a flushed
 * subnormal changes no root there.  The mode is set back after f, called
 * out of line so that none of its arithmetic moves across.
 */
OUT_OF_LINE static int wide(int (*f)(const eq &, double, double *, double *), const eq &e, double tol,
	double *x1, double *x2)
{
	fpmode m;
	int n;

	if (!flushes())
		return f(e, tol, x1, x2);
	m = unflush();
	n = f(e, tol, x1, x2);
	set_fpmode(m);
	return n;
}

/* each variant whole: the ordinary path inline, the rescaled out of line */
OUT_OF_LINE static int wide_split(const eq &e, double tol, double *x1, double *x2)
{
	return solve_wide<false>(e, tol, x1, x2);
}

/*
 * The rescaled path, the trial first: the coefficients come in registers
 * and go to memory only where it fails, so none of its loads waits on a
 * store, and the ordinary path reaches it by a jump.
 */
OUT_OF_LINE static int rescaled_split(double a, double b, double c, double tol, double *x1, double *x2)
{
	int n = trial<false>(a, b, c, tol, x1, x2);
	eq e = {a, b, c};

	return n >= 0 ? n : wide(wide_split, e, tol, x1, x2);
}

static int roots_split(double a, double b, double c, double tol, double *x1, double *x2)
{
	if ((band(a) | band(b) | band(c)) < 512)
		return solve<false>({a, b, c}, {a, b, c, 0, 0, false}, tol, x1, x2);
	return rescaled_split(a, b, c, tol, x1, x2);
}

#if FUSED
FMA_TARGET OUT_OF_LINE static int wide_fused(const eq &e, double tol, double *x1, double *x2)
{
	return solve_wide<true>(e, tol, x1, x2);
}

FMA_TARGET OUT_OF_LINE static int rescaled_fused(double a, double b, double c, double tol, double *x1, double *x2)
{
	int n = trial<true>(a, b, c, tol, x1, x2);
	eq e = {a, b, c};

	return n >= 0 ? n : wide(wide_fused, e, tol, x1, x2);
}

FMA_TARGET static int roots_fused(double a, double b, double c, double tol, double *x1, double *x2)
{
	if ((band(a) | band(b) | band(c)) < 512)
		return solve<true>({a, b, c}, {a, b, c, 0, 0, false}, tol, x1, x2);
	return rescaled_fused(a, b, c, tol, x1, x2);
}
#else
#define roots_fused roots_split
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

int sqeq_roots_split(double a, double b, double c, double tol, double *x1, double *x2)
{
	return roots_split(a, b, c, tol, x1, x2);
}

int sqeq_roots_fused(double a, double b, double c, double tol, double *x1, double *x2)
{
	return has_fma() ? roots_fused(a, b, c, tol, x1, x2) : roots_split(a, b, c, tol, x1, x2);
}

int sqeq_roots(double a, double b, double c, double tol, double *x1, double *x2)
{
#if FUSED == 1
	return roots_fused(a, b, c, tol, x1, x2);
#else
	return sqeq_roots_fused(a, b, c, tol, x1, x2);
#endif
}

int sqeq_solve(double a, double b, double c, double *x1, double *x2)
{
	return sqeq_roots(a, b, c, 0, x1, x2);
}
