// The core against a table: each row an equation and a tolerance, the
// count and the roots wanted, to the last bit.  Wanted roots are the
// exact roots correctly rounded, from tests/exact.py.  No root leaves
// the outputs as they were, here 7.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core.h"

namespace {

const double Q = quiet_tolerance, inf = INFINITY, nan = NAN;

struct row {
	double a, b, c, tol;
	int n;
	double x1, x2;
};

const row rows[] = {
	// ordinary
	{1, -3, 2, 0, 2, 1, 2},
	{-1, 3, -2, 0, 2, 2, 1},
	{1, 2, 1, 0, 1, -1, -1},
	{1, 2, 4, 0, 0, 7, 7},
	{3, 4, 7, Q, 0, 7, 7},
	{1, 0, 0, 0, 1, -0.0, -0.0},
	{1, -1, -1, 0, 2, -0x1.3c6ef372fe950p-1, 0x1.9e3779b97f4a8p+0},
	// the small root without cancellation
	{1, 1e8, 1, 0, 2, -0x1.7d783ffffffffp+26, -1e-08},
	{1, -1e8, 1, 0, 2, 1e-08, 0x1.7d783ffffffffp+26},
	{1, 1e15, 1, 0, 2, -0x1.c6bf526340000p+49, -1e-15},
	// near a double root: the roots of the coefficients as given, not of
	// the rounded d, whose error is most of it here
	{1, -1304.6210146682886, 425508.99797852867, 0, 2, 0x1.4627be7e48311p+9, 0x1.4627beea55205p+9},
	// correctly rounded where q/a and c/q alone are over 3 ulps off, and where
	// the root is within 2^-40 of an ulp of halfway between two doubles
	{8.000000015030244, 0.00060418829641673, -2.0000001181155658, 0, 2, -0x1.0004f39a29311p-1, 0x1.fff61ae7d65e9p-2},
	{135.46283831557753, 1.8431797721997036, -122.47196438752175, 0, 2, -0x1.ea53a44696d3dp-1, 0x1.e35c34bde5536p-1},
	{-0x1.a8e5f32f85962p-59, -0x1.c7321cced88d1p-32, -0x1.e7a889e2c8a13p-44, 0, 2, -0x1.1241bed6379acp-12, -0x1.124110f3ebdd3p+27},
	{0x1.06ba0b8a51fb5p+8, 0x1.b9b338e612d8ep+40, 0x1.6622a5adec6b1p+24, 0, 2, -0x1.ae64183469772p+32, -0x1.9f22a27756992p-17},
	{-0x1.91efbf39ec6afp+187, 0x1.fe4a5ce83b026p+256, 0x1.2812463587eb3p+276, 0, 2, 0x1.45032eb47c5d3p+69, -0x1.29103127eeabep+19},
	{-0x1.92a2e3970e612p-304, 0x1.ada219d6ad1acp-257, 0x1.c8b022a1bd907p-257, 0, 2, 0x1.112a36f0e6faep+47, -0x1.101eed42779f6p+0},
	{-0x1.53b64e625e250p+973, 0x1.52ddc9bc94f8bp-12, 0x0.000404005578cp-1022, 0, 2, 0x1.feb9ac3f5c8a2p-986, -0x0.3089d2a4276e8p-1022},
	{-0x1.e3cee4fcb0b6fp+975, -0x1.eff0fd39ece65p-4, -0x0.0f8e2d7537130p-1022, 0, 2, -0x0.8078f7a448c02p-1022, -0x1.066b8b5f62862p-979},
	{-0x1.afc019b015a8ep-1009, -0x1.c6d03262a9e36p+9, 0x1.d246204add801p+977, 0, 2, 0x1.06736a7eac38ep+968, -0x1.0dacbf1e4575cp+1018},
	{0x0.01f13700465aap-1022, 0x1.d5de4e43b5214p-7, 0x1.d2095f5f3337bp+969, 0, 2, -0x1.e3d721e33d739p+1022, -0x1.fbd31c1127901p+975},
	// a root a hair above and one a hair below the midpoint of the
	// largest double and 2^1024, where rounding gives inf
	{0x0.003180f30b1e8p-1022, -0x1.8c079858c24a3p-9, -0x1.8dae4e7f0cf4ep+980, 0, 2, -0x1.01113f6174d32p+989, inf},
	{0x0.00000d00340c2p-1022, 0x1.a00681843f60ep-19, 0x1.fb073400d0308p+970, 0, 2, -0x1.fffffffffffffp+1023, -0x1.37ff8da436467p+989},
	// a root exactly halfway between two subnormals: to the even one
	{0x1p1023, 1 - 0x1p-52, -(0x1p52 + 1) * 0x1p-1074, 0, 2, -0x1p-1022, 0x1p-1023},
	{0x1p1023, 1 - 0x3p-52, -(0x1p52 + 3) * 0x1p-1074, 0, 2, -0x1p-1022, (0x1p51 + 2) * 0x1p-1074},
	// c one or two units of 2^-1074, the largest term of f at the midpoints
	// near the small root: a*M*M and b*M, far below it, still change the
	// sign of the sum
	{0x1p985, 0x1p-45, -0x1p-1074, 0, 2, -0x1p-1029, 0x1p-1030},
	{0x1.36c4612e7a813p+988, 0x1.c344c458f05b4p-35, -0x1p-1074, 0, 2, -0x0.b9df1643863afp-1022, 0x0.0000489cd5cb1p-1022},
	{-0x1.e6c76bf20a2dfp+988, -0x1.e4cf865ea4aa6p-36, 0x1p-1073, 0, 2, 0x0.00010e56f05e9p-1022, -0x0.3fbece3076278p-1022},
	// roots 1.8e-17 and 6e-18 of an ulp from halfway between two doubles,
	// within the rounding test's margin: it must leave them undecided
	{-0x1.ccdd65bbc38efp+1, 0x1.4a97b174e8533p+26, 0x1.bb42b1044fde7p-5, 0, 2, 0x1.6f45fc68078e8p+24, -0x1.573f11bffd1bbp-31},
	{-0x1.76ee2a1788f72p+71, 0x1.6c61be0364eb7p+127, -0x1.5eb57ee0c25a6p+128, 0, 2, 0x1.f19856a54d5efp+55, 0x1.ecc9bc2adfc59p+0},
	// a = 0: the root of the linear equation beside an infinity
	{0, 2, 1, 0, 2, -inf, -0.5},
	{0, 2, 0, 0, 2, -inf, 0.0},
	{0, -2, 1, 0, 2, 0.5, inf},
	{0, 0, 1, 0, 1, nan, nan},
	// c = 0: the zero root has the sign of a
	{1, 3, 0, 0, 2, -3, 0.0},
	{-1, 3, 0, 0, 2, 3, -0.0},
	// b = -0 orders the roots as b = +0 does
	{1, -0.0, -1, 0, 2, -1, 1},
	{1, 0, -1, 0, 2, -1, 1},
	// the tolerance: d below it counts as zero, d equal to it does not
	{1e-4, 3e-4, 2e-4, 0, 2, -0x1.ffffffffffffcp+0, -0x1.0000000000002p+0},
	{1e-4, 3e-4, 2e-4, Q, 1, -0x1.7ffffffffffffp+0, -0x1.7ffffffffffffp+0},
	{1, 0, -2.5e-7, Q, 2, -0.0005, 0.0005},
	{1, 0, -2.4999999999999996e-7, Q, 1, -0.0, -0.0},
	{0x1p-600, 0, -0x1.0c6f7a0b5ed8dp578, Q, 2, -0x1.0624dd2f1a9fcp+589, 0x1.0624dd2f1a9fcp+589},
	{0x1p-600, 0, -0x1.0c6f7a0b5ed8cp578, Q, 1, -0.0, -0.0},
	{1e-200, 3e-200, 2e-200, Q, 1, -1.5, -1.5},
	{1e-310, 3e-310, 2e-310, Q, 1, -1.5, -1.5},
	// the whole range: nothing overflows or underflows before the root
	{1, 1e200, 1, 0, 2, -1e+200, -1e-200},
	{1, -1e300, 1, 0, 2, 1e-300, 1e+300},
	{1e200, 3e200, 2e200, 0, 2, -2, -1},
	{1e200, 1e200, 1e200, 0, 0, 7, 7},
	{1e-200, 3e-200, 2e-200, 0, 2, -2, -1},
	{1e-310, 3e-310, 2e-310, 0, 2, -2, -1},
	{1e308, 1e308, -1e308, 0, 2, -0x1.9e3779b97f4a8p+0, 0x1.3c6ef372fe950p-1},
	{5e-324, 5e-324, -5e-324, 0, 2, -0x1.9e3779b97f4a8p+0, 0x1.3c6ef372fe950p-1},
	{3, 1e-300, -1e300, 0, 2, -0x1.693841d25290dp+497, 0x1.693841d25290dp+497},
	{1e300, -1e-300, -1e-300, 0, 2, -1e-300, 1e-300},
	{1e-300, 1e300, 1, 0, 2, -inf, -1e-300},
	{1e-320, 1, -1e300, 0, 2, -inf, 1e+300},
	{1, 1, -1e308, 0, 2, -1e+154, 1e+154},
	// c = 0 and a out of range: q/a alone, its power of two 2^1
	{1e-220, -3, 0, 0, 2, 0.0, 0x1.53f110cae2aedp+732},
	// d = 0 with a at the top of the range: no 4*a is formed
	{0x1p1022, 0, 0, 0, 1, -0.0, -0.0},
	{1e308, 0, -0.0, Q, 1, -0.0, -0.0},
	{-0x1.fffffffffffffp1023, -0.0, 0, 0, 1, -0.0, -0.0},
	{0, 0, 0x1.fffffffffffffp1023, 0, 1, nan, nan},
	// subnormal roots, and one root where 2*a overflows
	{0x1.3p560, 0x1.5p-500, 0, 0, 2, -0x0.00000000046bdp-1022, 0.0},
	{0x1.3p560, 0x1.5p-500, 0, Q, 1, -0x0.000000000235ep-1022, -0x0.000000000235ep-1022},
	{0x1.fp1023, -0x1.9p-40, 0, Q, 1, 0x0.000000000033ap-1022, 0x0.000000000033ap-1022},
	{0x1p1023, 2, 0x1p-1023, 0, 1, -0x0.8p-1022, -0x0.8p-1022},
	{0x1.82c9b9f767c45p+1023, 0x1.1eea331936d48p-30, 0, Q, 1, -0x0.00000000bde5dp-1022, -0x0.00000000bde5dp-1022},
	// one root at the ends of the range, subnormal ones below the
	// least normal double
	{1.1125369292536007e-308, 2, 8.98846567431158e307, 0, 1, -0x1p+1023, -0x1p+1023},
	{-1.299713534480324e+112, 1.8168679432760502e-205, 0, Q, 1, 0x0.0000000159621p-1022, 0x0.0000000159621p-1022},
	{1.6770160488080563e+308, -5.720251432002816, 4.877901506754662e-308, 0, 1, 0x0.c43856da5bf4bp-1022, 0x0.c43856da5bf4bp-1022},
	{1, 0.0023024310963635133, 8.4e-323, 0, 2, -0x1.2dc8c485359ecp-9, -0x0.0000000001cd7p-1022},
	// not finite: the textbook formula as it is
	{inf, 1, 1, 0, 0, 7, 7},
	{1, inf, 1, 0, 2, -inf, nan},
	{nan, 1, 1, Q, 2, nan, nan},
	{inf, inf, inf, 0, 2, nan, nan},
};

/* the same double, sign and all; NaN is NaN */
bool same(double x, double y)
{
	if (std::isnan(x) || std::isnan(y))
		return std::isnan(x) && std::isnan(y);
	return x == y && std::signbit(x) == std::signbit(y);
}

TEST(core, table)
{
	for (const row &r : rows) {
		double x1 = 7, x2 = 7;
		int n = sqeq_roots(r.a, r.b, r.c, r.tol, &x1, &x2);
		EXPECT_TRUE(n == r.n && same(x1, r.x1) && same(x2, r.x2))
			<< "input " << std::hexfloat << r.a << ", " << r.b << ", " << r.c
			<< " tol " << r.tol << "\n  want " << r.n << ": " << r.x1 << ", " << r.x2
			<< "\n  got  " << n << ": " << x1 << ", " << x2;
	}
}

/* scaling all coefficients by a power of two changes nothing */
TEST(core, scaled_copies)
{
	const double easy[][3] = {{1, -3, 2}, {-1, 3, -2}, {2, 2, -1}, {1, 1e8, 1}, {3, 0, -5}};

	for (const auto &e : easy) {
		double y1 = 0, y2 = 0;
		int m = sqeq_roots(e[0], e[1], e[2], 0, &y1, &y2);

		for (int k = -1100; k <= 1000; k += 7) {
			double a = std::ldexp(e[0], k), b = std::ldexp(e[1], k), c = std::ldexp(e[2], k);
			double x1 = 0, x2 = 0;

			if (std::ldexp(a, -k) != e[0] || std::ldexp(b, -k) != e[1] || std::ldexp(c, -k) != e[2])
				continue; /* the copy itself underflowed */
			EXPECT_EQ(sqeq_roots(a, b, c, 0, &x1, &x2), m) << e[0] << " " << e[1] << " " << e[2] << " k " << k;
			EXPECT_EQ(x1, y1) << e[0] << " " << e[1] << " " << e[2] << " k " << k;
			EXPECT_EQ(x2, y2) << e[0] << " " << e[1] << " " << e[2] << " k " << k;
		}
	}
}

/* the plain formula, written out again: what coefficients that are not finite get */
int plain(double a, double b, double c, double tol, double *x1, double *x2)
{
	double d = b * b - (4 * a) * c;

	if (d < 0)
		return 0;
	if (d == 0 || d < tol) {
		*x1 = *x2 = -b / (2 * a);
		return 1;
	}
	*x1 = (-b - std::sqrt(d)) / (2 * a);
	*x2 = (std::sqrt(d) - b) / (2 * a);
	return 2;
}

/* count and roots as printed, a NaN without its sign, which depends on
   the processor and on the order the compiler gave the operands */
std::string text(int n, double x1, double x2)
{
	char s[64];

	std::snprintf(s, sizeof s, "%d %g %g", n, std::isnan(x1) ? std::fabs(x1) : x1,
		std::isnan(x2) ? std::fabs(x2) : x2);
	return s;
}

TEST(core, not_finite)
{
	const double v[] = {inf, -inf, nan, 5e307, 1e308, 0, -0.0, 1, -1, 2};

	for (double a : v)
		for (double b : v)
			for (double c : v) {
				if (std::isfinite(a) && std::isfinite(b) && std::isfinite(c))
					continue;
				for (double tol : {0.0, Q}) {
					double x1 = 7, x2 = 7, y1 = 7, y2 = 7;
					int n = sqeq_roots(a, b, c, tol, &x1, &x2), m = plain(a, b, c, tol, &y1, &y2);

					EXPECT_EQ(text(n, x1, x2), text(m, y1, y2)) << a << " " << b << " " << c << " tol " << tol;
				}
			}
}

/* sqeq_textbook, the benchmarks' yardstick, is the plain formula everywhere */
TEST(core, textbook)
{
	const double v[] = {inf, -inf, nan, 1e308, 0, -0.0, 1, -1, 2, -3, 0.25, 1e-4, 3e-4, 2e-4, -2.5e-7};

	for (double a : v)
		for (double b : v)
			for (double c : v)
				for (double tol : {0.0, Q}) {
					double x1 = 7, x2 = 7, y1 = 7, y2 = 7;
					int n = sqeq_textbook(a, b, c, tol, &x1, &x2), m = plain(a, b, c, tol, &y1, &y2);

					EXPECT_TRUE(n == m && same(x1, y1) && same(x2, y2))
						<< std::hexfloat << a << " " << b << " " << c << " tol " << tol << "\n  want "
						<< m << ": " << y1 << ", " << y2 << "\n  got  " << n << ": " << x1 << ", " << x2;
				}
}

/* the double n patterns from x toward inf (n < 0: toward 0), if not beyond */
bool moved(double x, int64_t n, double *y)
{
	uint64_t i, m;

	std::memcpy(&i, &x, sizeof i);
	m = i & ~(1ULL << 63);
	if (n < 0 ? m < uint64_t(-n) : (0x7ffULL << 52) - m < uint64_t(n))
		return false;
	i += uint64_t(n);
	std::memcpy(y, &i, sizeof i);
	return true;
}

/*
 * The exact step alone, from candidates of the root's sign near and far
 * on either side: 1, 2, 3, 8, 2^20 and 2^52 doubles off, zero, the smallest
 * subnormal, the largest double and inf.
 */
TEST(core, nearest_from_afar)
{
	const struct {
		double a, b, c;
		int side;
		double x;
	} roots[] = {
		{1, -1, -1, 1, 0x1.9e3779b97f4a8p+0},
		{1, -1, -1, -1, -0x1.3c6ef372fe950p-1},
		{8.000000015030244, 0.00060418829641673, -2.0000001181155658, 1, 0x1.fff61ae7d65e9p-2},
		{0x1p1023, 1 - 0x1p-52, -(0x1p52 + 1) * 0x1p-1074, 1, 0x1p-1023},
		{0x1p1023, 1 - 0x3p-52, -(0x1p52 + 3) * 0x1p-1074, 1, (0x1p51 + 2) * 0x1p-1074},
		{0x1p1023, 1 - 0x3p-52, -(0x1p52 + 3) * 0x1p-1074, -1, -0x1p-1022},
		{0x0.003180f30b1e8p-1022, -0x1.8c079858c24a3p-9, -0x1.8dae4e7f0cf4ep+980, 1, inf},
		{0x0.00000d00340c2p-1022, 0x1.a00681843f60ep-19, 0x1.fb073400d0308p+970, -1, -0x1.fffffffffffffp+1023},
		{1, 0.0023024310963635133, 8.4e-323, 1, -0x0.0000000001cd7p-1022},
		{1, 2, -0x3p-1074, 1, 0x0.0000000000001p-1022},       /* a hair below 1.5 times that: from 0 too */
		{-0x1p1023, -0x1.fffffffffffffp0, 0x1p-1074, 1, 0.0}, /* 2^-1075 exactly: the tie to +0 */
		{0x1p1023, 2 - 0x3p-52, -0x3p-1074, 1, 0x1p-1073},    /* 1.5 times 2^-1074 exactly: up to even */
		{0x1p-1074, 0, -0x1p-1074, -1, -1.0},
		{0x1p-1022, 0x1p-1074, -0x1p-1074, 1, 0x1.ffffffcp-27},
		{0x1.fffffffffffffp-257, 0x1.fffffffffffffp-257, -1, 1, 0x1p+128},
		{-1, 0x1p-1074, 0x1p-1074, 1, 0x1p-537}, /* the vertex is the midpoint of 0 and 2^-1074 */
		{0x1p-1074, -1, 1, 1, inf},              /* 2^1074, far beyond the range */
		{0x1p-1074, 1, 0x1p-1074, 1, -0x1p-1074},
		/* from the ends, a*M*M of six limbs shifted into the sum */
		{-0x1.cf7eda0f249bep+564, -0x1.20e27c0b79726p+688, 0x1.cd625a6e24984p+990, 1, 0x1.fed520eaa693bp+212},
	};
	const int64_t off[] = {0, 1, -1, 2, -2, 3, -3, 8, -8, 1 << 20, -(1 << 20), 1LL << 52, -(1LL << 52)};
	const double ends[] = {0, 0x1p-1074, 0x1.fffffffffffffp1023, inf};

	for (const auto &r : roots) {
		double from[sizeof off / sizeof *off + sizeof ends / sizeof *ends];
		int n = 0;

		for (int64_t o : off)
			n += moved(r.x, o, &from[n]);
		for (double e : ends)
			from[n++] = std::copysign(e, r.x);
		for (int j = 0; j < n; j++) {
			double got = sqeq_rounded(r.a, r.b, r.c, r.side, from[j], to_nearest);

			EXPECT_TRUE(same(got, r.x)) << std::hexfloat << r.a << " " << r.b << " " << r.c
						    << " from " << from[j] << ": got " << got << " want " << r.x;
		}
	}
}

}  // namespace
