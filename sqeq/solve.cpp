// Real roots of a*x^2 + b*x + c = 0 in binary64, each the double nearest
// to the exact root of the coefficients as given.
//
// Method: d = b*b - (4*a)*c, rounded as written, decides the case.  Two
// roots come as q = -(b + sign(b)*sqrt(D))/2 and the pair q/a, c/q: the
// sum in q never cancels, where the textbook (-b -+ sqrt(d))/(2*a) loses
// the small root when b*b >> |4*a*c| (1, 1e8, 1 gives -7.45058e-09 for
// -1e-08).  Those quotients are within a few ulps; a rounding test
// then proves them, or their neighbours, the nearest doubles, and where
// it cannot, the nearest double is decided exactly (nearest.cpp).
//
// Discriminant: P and S are the rounded b*b and 4*a*c.  Where d < S,
// that is S > P/2, d = P - S is exact (Sterbenz) but carries the rounding
// errors of both products, which near a double root are all of it (1,
// -1304.6210146682886, 425508.99797852867 has d = 2.3e-10 for the true
// 1.7e-10).  So D = d + (b*b - P) - (4*a*c - S), the products' errors
// recovered exactly by Dekker's split (no fused multiply-add: the same
// bits everywhere) and summed without loss (Kahan's discriminant), so
// that with Dl, what D leaves of that sum, D + Dl is the exact
// discriminant (roots_near).  Elsewhere D is d, and Dl the rounding
// errors of d and of both products, |Dl| <= 4.5u D (u = 2^-53): D + Dl
// is the exact discriminant within 6.5u^2 of it, relatively (solve).
// D > 0 wherever d > 0: rounding is monotone, so P > S means
// b*b > 4*a*c, and the sums keep the sign of the exact value.
//
// Rounding test (sharpen): s = sqrt(D) and Newton's correction
// (D + Dl - s*s)/(2s) make the square root of the exact discriminant
// within 2^-102.1 of it, relatively (root_err), and with the error of
// |B| + s kept, q + ql is the exact q within 2^-101.7 |q| (roots).  For
// a root y = (n + nl)/(d + dl), r = n/d rounded, p + pe = r*d exactly,
// and l = (n - p - pe + nl - r*dl)/d: n - p and n - p - pe are exact,
// and with h = r + l and hl = (r - h) + l = r + l - h, h + hl is the
// exact root within 2^-101 of it for q/a and 2^-99.9 for c/q,
// relatively.  If h + hl*(1 + 2^-43) still rounds to h, |hl| is short
// of half the gap from h to its neighbour on hl's side by at least
// 2^-97 (1 - 2^-10) |h| (a power of two with hl toward zero comes that
// close), so the root lies strictly inside the interval that rounds to
// h (Ziv).  The test fails only with the root within 2^-43 of that gap
// of halfway; it is not tried where the root is subnormal.  Gappa
// proves each of these bounds, a script in proofs/ for each function
// named, from the hypotheses the script states and argues
// (docs/proofs.md).
//
// Scaling: b*b and 4*a*c leave the double range long before the roots
// do (1, 1e200, 1 has the roots -1e+200 and -1e-200).  Coefficients
// outside [2^-256, 2^256) are rescaled first.  Multiplying the equation
// by 2^m and putting x = 2^k*y keeps the roots, apart from the factor:
//	A = a*2^(u+k), B = b*2^u, C = c*2^(u-k)	(u = m+k)
//	B*B - (4*A)*C = d*2^(2u),  y = x/2^k.
// u brings the larger of b*b and |a*c| near 1, k makes A and C alike, or
// brings the one of them that is not zero near 1.  Powers of two scale
// exactly, so d, its tests and q are those of the formula with an
// unbounded exponent range; a term that underflows here is below 2^-1000
// of the other, far inside the bounds above.  The roots are found and
// checked in the scaled domain, as the roots q/A and C/q of the scaled
// equation, by the ordinary rounding test, and 2^k is applied last, to
// the nearest doubles found: exact, but where a root is subnormal (the
// exact step decides it) or beyond the range (inf, as it should be)
// (roots_wide).  Where A and C fall below 2^-900 (b*b beyond about 2^1800
// |a*c|), and for a = 0 or c = 0, each quotient instead has its power of
// two applied in the same rounding (quot), and the rounding test works on
// significands (sharpen_wide), so nothing leaves the range before the
// end.  Exponents and powers of two are bit operations, and sqrt is one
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

/* the rare paths out of line, so the ordinary one stays lean */
#if defined(__GNUC__)
#define OUT_OF_LINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define OUT_OF_LINE __declspec(noinline)
#else
#define OUT_OF_LINE
#endif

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
	double d = b * b - (4 * a) * c;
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

/* x*y - p exactly, p = x*y rounded, where nothing overflows or underflows */
static inline double prod_err(double x, double y, double p)
{
	const double split = 0x1p27 + 1; /* Dekker: 26 and 27 bits */
	double t = split * x, xh = t - (t - x), xl = x - xh;
	double s = split * y, yh = s - (s - y), yl = y - yh;

	return ((xh * yh - p) + xh * yl + xl * yh) + xl * yl;
}

/* x + y = s + the returned error, exactly (Knuth) */
static inline double sum_err(double x, double y, double s)
{
	double z = s - x;

	return (x - (s - z)) + (y - z);
}

/*
 * Newton's correction of s = sqrt(D) rounded, (D + Dl - s*s)/(2*s): s
 * plus it is the square root of the exact discriminant within 2^-102.1
 * of it, relatively (proofs/root_err.g)
 */
static inline double root_err(double D, double Dl, double s)
{
	double p = s * s; /* D - p is exact */

	return (((D - p) - prod_err(s, s, p)) + Dl) / (2 * s);
}

/*
 * The double nearest to (n + nl)/(d + dl), from r = n/d rounded, where
 * the rounding test decides it; else NaN.  With p + pe = r*d, n - p and
 * n - p - pe = n - r*d are exact, rho is n + nl - r*(d + dl) but for its
 * last roundings, l = rho/d, and h + hl = r + l exactly: the root within
 * 2^-101 of it for q/a, 2^-99.9 for c/q, relatively (proofs/sharpen_qa.g,
 * proofs/sharpen_cq.g).  Then h + hl*(1 + 2^-43) rounding to h puts the
 * root strictly inside the interval that rounds to h (proofs/ziv.g).
 */
static inline double sharpen(double n, double nl, double d, double dl, double r)
{
	double p = r * d;
	double rho = (((n - p) - prod_err(r, d, p)) + nl) - r * dl;
	double l = rho / d, h = r + l, hl = (r - h) + l;

	return h == h + hl * 0x1.00000000002p0 ? h : NAN;
}

/*
 * The same for (n + nl)/(d + dl)*2^e, NaN also where that is subnormal.
 * Beyond the range it is inf, as it should be: the nearest double with an
 * unbounded exponent is then 2^1024 or more.
 */
OUT_OF_LINE static double sharpen_wide(double n, double nl, double d, double dl, int e)
{
	int en = expo(n), ed = expo(d);
	double r;

	n = scale(n, -en), nl = scale(nl, -en);
	d = scale(d, -ed), dl = scale(dl, -ed);
	e += en - ed;
	r = sharpen(n, nl, d, dl, n / d);
	if (r != r || expo(r) + e < -1022)
		return NAN;
	return scale(r, e);
}

/* the roots the check left undecided, decided exactly */
OUT_OF_LINE static void settle(double a, double b, double c, double *xa, double *xc, double ra, double rc)
{
	int s = signbit(a) == signbit(b) ? -1 : 1; /* sign(q/a + b/(2a)) */

	*xa = ra == ra ? ra : sqeq_nearest(a, b, c, s, *xa);
	*xc = rc == rc ? rc : sqeq_nearest(a, b, c, -s, *xc);
}

/*
 * r*2^k for a normal r or NaN, by its exponent bits: NaN where that is
 * subnormal, for the exact step; inf beyond the range.
 */
static inline double unscale(double r, int k)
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
 * The two roots of the rescaled equation, a and c not zero, checked
 * where it is solved: where A = a*2^(u+k) and C = c*2^(u-k) are at least
 * 2^-900, the roots are 2^k times those of A*y^2 + B*y + C = 0, q/A and
 * C/q, found and checked as on the ordinary path.  There |q| is in
 * [2^-2, 2^3) and |A|, |C| below 2^3, so every product and residual of
 * the check stays above 2^-969, where Dekker's products are exact.  2^k
 * comes last, exactly, but for a root that is subnormal (the exact
 * step) or beyond the range (inf, as it should be).  Else, with b*b
 * beyond about 2^1800 |a*c|, the quotients and the check work on
 * significands.  *xa and *xc are the candidates, *ra and *rc the
 * checked roots or NaN, as in roots.
 */
OUT_OF_LINE static void roots_wide(double a, double c, double A, double C, double q, double ql,
	int u, int k, double *xa, double *xc, double *ra, double *rc)
{
	if (fabs(A) >= 0x1p-900 && fabs(C) >= 0x1p-900) {
		double ya = q / A, yc = C / q;

		*ra = unscale(sharpen(q, ql, A, 0, ya), k);
		*rc = unscale(sharpen(C, 0, q, ql, yc), k);
		if (*ra != *ra || *rc != *rc) /* where the exact step starts */
			*xa = scale(ya, k), *xc = scale(yc, k);
	} else {
		*ra = sharpen_wide(q, ql, a, 0, -u);
		*rc = sharpen_wide(c, 0, q, ql, u);
		*xa = quot_wide(q, a, -u), *xc = quot_wide(c, q, u);
	}
}

/*
 * Two roots from B and D + Dl, the discriminant of the scaled equation:
 * first as q/a and c/q, then checked, and decided exactly where the
 * check cannot.  q + ql is -(B + sign(B)*sqrt(B*B - 4*A*C))/2 within
 * 2^-101.7 of it, relatively (proofs/q.g).
 */
static inline int roots(double a, double b, double c, double A, double B, double C, double D,
	double Dl, int u, int k, bool wide, double *x1, double *x2)
{
	double s = sqrt(D), t = fabs(B) + s;
	double q = copysign(t, -B) / 2; /* -(B + sign(B)*sqrt(D))/2, times 2^u */
	double xa, xc;

	if (a != 0 && c != 0) {
		double e = sum_err(fabs(B), s, t) + root_err(D, Dl, s); /* proofs/q.g */
		double ql = (signbit(B) ? e : -e) / 2;
		double ra, rc;

		if (wide) {
			roots_wide(a, c, A, C, q, ql, u, k, &xa, &xc, &ra, &rc);
		} else {
			xa = q / a, xc = c / q;
			ra = sharpen(q, ql, a, 0, xa), rc = sharpen(c, 0, q, ql, xc);
		}
		if (ra == ra && rc == rc)
			xa = ra, xc = rc;
		else
			settle(a, b, c, &xa, &xc, ra, rc);
	} else { /* q = -B exactly, and each root one rounding already */
		xa = quot(q, a, -u);
		xc = quot(c != 0 ? c : copysign(0.0, a * q), q, u); /* 0 with the sign of a */
	}
	*x1 = signbit(b) ? xc : xa;
	*x2 = signbit(b) ? xa : xc;
	return 2;
}

/*
 * The discriminant where d = P - S, P and S the rounded B*B and A4*C, is
 * exact but cancelled: d + pe - se, pe and se the products' rounding
 * errors, summed without loss (Kahan's discriminant): d + h = s + r and
 * pe - se = h + l exactly, D = s + (r + l), and Dl what D leaves of that
 * sum.  r + l is exact too: d, pe, se and so h, l, s and r are multiples
 * of 2^(min(2*eB, eA4 + eC) - 104), e the exponents, and S > P/2 keeps
 * |r + l| below 2^53 of those.  So D + Dl is the exact discriminant
 * (proofs/discriminant_near.g).
 */
OUT_OF_LINE static int roots_near(double a, double b, double c, double A, double B, double C,
	double d, double pe, double se, int u, int k, bool wide, double *x1, double *x2)
{
	double h = pe - se, l = sum_err(pe, -se, h);
	double s = d + h, r = sum_err(d, h, s);
	double rl = r + l, D = s + rl, Dl = sum_err(s, rl, D);

	return roots(a, b, c, A, B, C, D, Dl, u, k, wide, x1, x2);
}

/*
 * The roots from the scaled A, B, C of a, b, c (u = 0: unscaled), t the
 * tolerance scaled as d is; D + Dl as proofs/discriminant.g and
 * proofs/discriminant_near.g bound it.
 */
static inline int solve(double a, double b, double c, double A, double B, double C,
	double t, int u, int k, bool wide, double *x1, double *x2)
{
	double P = B * B, A4 = 4 * A, S = A4 * C;
	double d = P - S; /* d*2^(2u) */
	double pe, se;

	/* the case as branches: clang makes count()'s value dearer */
	if (none(d))
		return 0;
	if (single(d, t))
		return one_root(a, b, x1, x2);
	/* the products' rounding errors, exactly: B*B - A4*C = d + pe - se */
	pe = prod_err(B, B, P), se = prod_err(A4, C, S);
	if (d < S) /* S in (P/2, P): d is exact, and cancelled */
		return roots_near(a, b, c, A, B, C, d, pe, se, u, k, wide, x1, x2);
	/* d's rounding error and those of both products: proofs/discriminant.g */
	return roots(a, b, c, A, B, C, d, sum_err(P, -S, d) + (pe - se), u, k, wide, x1, x2);
}

/* u and k of the scaling, for finite a, b, c */
static void scales(double a, double b, double c, int *u, int *k)
{
	int ea = a != 0 ? expo(a) : 0;
	int eb = b != 0 ? expo(b) : 0;
	int ec = c != 0 ? expo(c) : 0;
	bool ac = a != 0 && c != 0;
	int t = 0; /* t <= log2 of the larger of b*b and |a*c| < t + 2; 0 if both are 0 */

	if (b != 0)
		t = 2 * eb;
	if (ac && (b == 0 || ea + ec > t))
		t = ea + ec;
	*u = -t / 2; /* B*B or |A*C| in [2^-2, 2^4) */
	if (ac)
		*k = (ec - ea) / 2;
	else if (a != 0)
		*k = -ea - *u; /* A near 1, C = 0 */
	else if (c != 0)
		*k = ec + *u; /* C near 1, A = 0 */
	else
		*k = 0;
}

OUT_OF_LINE static int solve_wide(double a, double b, double c, double tol, double *x1, double *x2)
{
	int u, k;

	if (!isfinite(a) || !isfinite(b) || !isfinite(c))
		return sqeq_textbook(a, b, c, tol, x1, x2);
	scales(a, b, c, &u, &k);
	return solve(a, b, c, scale(a, u + k), scale(b, u), scale(c, u - k),
		scale(tol, 2 * u), u, k, true, x1, x2);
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

int sqeq_roots(double a, double b, double c, double tol, double *x1, double *x2)
{
	if ((band(a) | band(b) | band(c)) < 512)
		return solve(a, b, c, a, b, c, tol, 0, 0, false, x1, x2);
	return solve_wide(a, b, c, tol, x1, x2);
}

int sqeq_solve(double a, double b, double c, double *x1, double *x2)
{
	return sqeq_roots(a, b, c, 0, x1, x2);
}
