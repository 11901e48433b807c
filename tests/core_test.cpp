// The core against a table: each row an equation and a tolerance, the
// count and the roots wanted, and the error allowed in ulps.  Wanted
// roots are the exact roots correctly rounded, from tests/exact.py.
// No root leaves the outputs as they were, here 7.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "sqeq.h"

namespace {

const double Q = quiet_tolerance, inf = INFINITY, nan = NAN;

struct row {
	double a, b, c, tol;
	int n;
	double x1, x2;
	int ulps;
};

const row rows[] = {
	// ordinary
	{1, -3, 2, 0, 2, 1, 2, 0},
	{-1, 3, -2, 0, 2, 2, 1, 0},
	{1, 2, 1, 0, 1, -1, -1, 0},
	{1, 2, 4, 0, 0, 7, 7, 0},
	{3, 4, 7, Q, 0, 7, 7, 0},
	{1, 0, 0, 0, 1, -0.0, -0.0, 0},
	{1, -1, -1, 0, 2, -0x1.3c6ef372fe950p-1, 0x1.9e3779b97f4a8p+0, 3},
	// the small root without cancellation
	{1, 1e8, 1, 0, 2, -0x1.7d783ffffffffp+26, -0x1.5798ee2308c3ap-27, 3},
	{1, -1e8, 1, 0, 2, 0x1.5798ee2308c3ap-27, 0x1.7d783ffffffffp+26, 3},
	{1, 1e15, 1, 0, 2, -0x1.c6bf526340000p+49, -0x1.203af9ee75616p-50, 3},
	// near a double root: the roots of the coefficients as given, not of
	// the rounded d, whose error is most of it here
	{1, -1304.6210146682886, 425508.99797852867, 0, 2, 0x1.4627be7e48311p+9, 0x1.4627beea55205p+9, 3},
	// a = 0: the root of the linear equation beside an infinity
	{0, 2, 1, 0, 2, -inf, -0.5, 0},
	{0, 2, 0, 0, 2, -inf, 0.0, 0},
	{0, -2, 1, 0, 2, 0.5, inf, 0},
	{0, 0, 1, 0, 1, nan, nan, 0},
	// c = 0: the zero root has the sign of a
	{1, 3, 0, 0, 2, -3, 0.0, 0},
	{-1, 3, 0, 0, 2, 3, -0.0, 0},
	// b = -0 orders the roots as b = +0 does
	{1, -0.0, -1, 0, 2, -1, 1, 0},
	{1, 0, -1, 0, 2, -1, 1, 0},
	// the tolerance: d below it counts as zero, d equal to it does not
	{1e-4, 3e-4, 2e-4, 0, 2, -0x1.ffffffffffffcp+0, -0x1.0000000000002p+0, 3},
	{1e-4, 3e-4, 2e-4, Q, 1, -0x1.7ffffffffffffp+0, -0x1.7ffffffffffffp+0, 0},
	{1, 0, -2.5e-7, Q, 2, -0x1.0624dd2f1a9fcp-11, 0x1.0624dd2f1a9fcp-11, 3},
	{1, 0, -2.4999999999999996e-7, Q, 1, -0.0, -0.0, 0},
	{0x1p-600, 0, -0x1.0c6f7a0b5ed8dp578, Q, 2, -0x1.0624dd2f1a9fcp+589, 0x1.0624dd2f1a9fcp+589, 3},
	{0x1p-600, 0, -0x1.0c6f7a0b5ed8cp578, Q, 1, -0.0, -0.0, 0},
	{1e-200, 3e-200, 2e-200, Q, 1, -1.5, -1.5, 0},
	{1e-310, 3e-310, 2e-310, Q, 1, -1.5, -1.5, 0},
	// the whole range: nothing overflows or underflows before the root
	{1, 1e200, 1, 0, 2, -0x1.4e718d7d7625ap+664, -0x1.87e92154ef7acp-665, 3},
	{1, -1e300, 1, 0, 2, 0x1.56e1fc2f8f359p-997, 0x1.7e43c8800759cp+996, 3},
	{1e200, 3e200, 2e200, 0, 2, -2, -1, 3},
	{1e200, 1e200, 1e200, 0, 0, 7, 7, 0},
	{1e-200, 3e-200, 2e-200, 0, 2, -2, -1, 3},
	{1e-310, 3e-310, 2e-310, 0, 2, -2, -1, 3},
	{1e308, 1e308, -1e308, 0, 2, -0x1.9e3779b97f4a8p+0, 0x1.3c6ef372fe950p-1, 3},
	{5e-324, 5e-324, -5e-324, 0, 2, -0x1.9e3779b97f4a8p+0, 0x1.3c6ef372fe950p-1, 3},
	{3, 1e-300, -1e300, 0, 2, -0x1.693841d25290dp+497, 0x1.693841d25290dp+497, 3},
	{1e300, -1e-300, -1e-300, 0, 2, -0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 3},
	{1e-300, 1e300, 1, 0, 2, -inf, -0x1.56e1fc2f8f359p-997, 3},
	{1e-320, 1, -1e300, 0, 2, -inf, 0x1.7e43c8800759cp+996, 3},
	{1, 1, -1e308, 0, 2, -0x1.7dddf6b095ff1p+511, 0x1.7dddf6b095ff1p+511, 3},
	// d = 0 with a at the top of the range: no 4*a is formed
	{0x1p1022, 0, 0, 0, 1, -0.0, -0.0, 0},
	{1e308, 0, -0.0, Q, 1, -0.0, -0.0, 0},
	{-0x1.fffffffffffffp1023, -0.0, 0, 0, 1, -0.0, -0.0, 0},
	{0, 0, 0x1.fffffffffffffp1023, 0, 1, nan, nan, 0},
	// subnormal roots, and one root where 2*a overflows
	{0x1.3p560, 0x1.5p-500, 0, 0, 2, -0x0.00000000046bdp-1022, 0.0, 3},
	{0x1.3p560, 0x1.5p-500, 0, Q, 1, -0x0.000000000235ep-1022, -0x0.000000000235ep-1022, 0},
	{0x1.fp1023, -0x1.9p-40, 0, Q, 1, 0x0.000000000033ap-1022, 0x0.000000000033ap-1022, 0},
	{0x1p1023, 2, 0x1p-1023, 0, 1, -0x0.8p-1022, -0x0.8p-1022, 0},
	{0x1.82c9b9f767c45p+1023, 0x1.1eea331936d48p-30, 0, Q, 1, -0x0.00000000bde5dp-1022, -0x0.00000000bde5dp-1022, 0},
	// not finite: the textbook formula as it is
	{inf, 1, 1, 0, 0, 7, 7, 0},
	{1, inf, 1, 0, 2, -inf, nan, 0},
	{nan, 1, 1, Q, 2, nan, nan, 0},
	{inf, inf, inf, 0, 2, nan, nan, 0},
};

/* distance in ulps; -1 where the kinds differ */
int64_t ulps(double x, double y)
{
	int64_t i, j;

	if (std::isnan(x) || std::isnan(y))
		return std::isnan(x) && std::isnan(y) ? 0 : -1;
	if (x == 0 || y == 0) /* a zero is exact, sign and all */
		return x == y && std::signbit(x) == std::signbit(y) ? 0 : -1;
	std::memcpy(&i, &x, sizeof i);
	std::memcpy(&j, &y, sizeof j);
	if (i < 0)
		i = INT64_MIN - i;
	if (j < 0)
		j = INT64_MIN - j;
	return i > j ? i - j : j - i;
}

TEST(core, table)
{
	for (const row &r : rows) {
		double x1 = 7, x2 = 7;
		int n = sqeq_roots(r.a, r.b, r.c, r.tol, &x1, &x2);
		int64_t e1 = ulps(x1, r.x1), e2 = ulps(x2, r.x2);

		EXPECT_TRUE(n == r.n && e1 >= 0 && e1 <= r.ulps && e2 >= 0 && e2 <= r.ulps)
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

}  // namespace
