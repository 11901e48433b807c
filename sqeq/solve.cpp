// Real roots of a*x^2 + b*x + c = 0 in binary64.
//
// Method: d = b*b - (4*a)*c decides the case.  Two roots come as
// q = -(b + sign(b)*sqrt(d))/2 and the pair q/a, c/q: the sum in q never
// cancels, where the textbook (-b -+ sqrt(d))/(2*a) loses the small root
// when b*b >> |4*a*c| (1, 1e8, 1 gives -7.45058e-09 for -1e-08).
//
// Scaling: b*b and 4*a*c leave the double range long before the roots
// do (1, 1e200, 1 has the roots -1e+200 and -1e-200).  Coefficients
// outside [2^-256, 2^256) are rescaled first.  Multiplying the equation
// by 2^m and putting x = 2^k*y keeps the roots, apart from the factor:
//	A = a*2^(u+k), B = b*2^u, C = c*2^(u-k)	(u = m+k)
//	B*B - (4*A)*C = d*2^(2u),  y = x/2^k.
// u brings the larger of b*b and |a*c| near 1, k makes A and C alike.
// Powers of two scale exactly, so d, its tests and q are those of the
// formula with an unbounded exponent range; a term that underflows here
// is below 2^-1000 of the other and cannot change a rounding.  The roots
// come last, each one quotient with its power of two applied in the same
// rounding (quot), so nothing leaves the range before the end.
//
// Special cases: a = 0 gives q/a = +-inf beside the root -c/b; c = 0
// gives a zero root with the sign of a, as the textbook formula does.
// Coefficients that are not finite take the textbook formula as it is.
//
// Accuracy: one root, -b/(2*a), is correctly rounded.  Two roots are
// within 3 ulps of the exact roots of the equation with this d.  Near a
// double root d is a cancelling difference and carries its own error;
// that is the problem's condition, not the method's.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "sqeq.h"

/* the rare paths out of line, so the ordinary one stays lean */
#if defined(__GNUC__)
#define OUT_OF_LINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define OUT_OF_LINE __declspec(noinline)
#else
#define OUT_OF_LINE
#endif

static int count(double d, double tol)
{
	if (d < 0)
		return 0;
	if (d == 0 || d < tol) /* a NaN fails both */
		return 1;
	return 2;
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

/* n/d*2^e, rounded once, for finite n and d, e != 0 */
OUT_OF_LINE static double quot_wide(double n, double d, int e)
{
	int en, ed;

	n = frexp(n, &en);
	d = frexp(d, &ed);
	e += en - ed;  /* |n/d| in (1/2, 2) */
	if (e < -1021) /* maybe subnormal: the division rounds */
		return ldexp(n, e + 1022) / ldexp(d, 1022);
	return ldexp(n / d, e);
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

/*
 * The roots from the scaled A, B, C of a, b, c (u = 0: unscaled), t the
 * tolerance scaled as d is.
 */
static inline int solve(double a, double b, double c, double A, double B, double C,
	double t, int u, double *x1, double *x2)
{
	double d = B * B - (4 * A) * C; /* d*2^(2u) */
	double q, xa, xc;
	int n = count(d, t);

	if (n < 2)
		return n == 1 ? one_root(a, b, x1, x2) : 0;
	q = -(B + copysign(sqrt(d), B)) / 2; /* q*2^u */
	xa = quot(q, a, -u);
	xc = quot(c != 0 ? c : copysign(0.0, a * q), q, u); /* 0 with the sign of a */
	*x1 = std::signbit(b) ? xc : xa;
	*x2 = std::signbit(b) ? xa : xc;
	return 2;
}

/* u and k of the scaling, for finite a, b, c */
static void scales(double a, double b, double c, int *u, int *k)
{
	int ea = a != 0 ? ilogb(a) : 0;
	int eb = b != 0 ? ilogb(b) : 0;
	int ec = c != 0 ? ilogb(c) : 0;
	bool ac = a != 0 && c != 0;
	int t;

	*u = *k = 0;
	if (b == 0 && !ac) /* d = 0 */
		return;
	t = b != 0 ? 2 * eb : ea + ec;
	if (ac && ea + ec > t)
		t = ea + ec;
	*u = -t / 2; /* B*B or |A*C| in [2^-2, 2^4) */
	if (ac)
		*k = (ec - ea) / 2;
	else if (a != 0)
		*k = -ea - *u; /* A near 1, C = 0 */
	else if (c != 0)
		*k = ec + *u; /* C near 1, A = 0 */
}

OUT_OF_LINE static int solve_wide(double a, double b, double c, double tol, double *x1, double *x2)
{
	int u, k;

	if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
		return sqeq_textbook(a, b, c, tol, x1, x2);
	scales(a, b, c, &u, &k);
	return solve(a, b, c, ldexp(a, u + k), ldexp(b, u), ldexp(c, u - k),
		ldexp(tol, 2 * u), u, x1, x2);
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
		return solve(a, b, c, a, b, c, tol, 0, x1, x2);
	return solve_wide(a, b, c, tol, x1, x2);
}
