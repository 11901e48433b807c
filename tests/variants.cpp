// The core's two variants, Dekker's products and fused multiply-adds,
// give the same bits: count and both roots, on random equations of every
// path (any bit pattern, ordinary, rescaled, a hair from a double root,
// a or c zero).
//	variants [COUNT]
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core.h"

static uint64_t state = 0x9e3779b97f4a7c15;

static uint64_t next() /* splitmix64 */
{
	uint64_t z = (state += 0x9e3779b97f4a7c15);

	z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
	z = (z ^ z >> 27) * 0x94d049bb133111eb;
	return z ^ z >> 31;
}

static double bits(uint64_t i)
{
	double x;

	memcpy(&x, &i, sizeof x);
	return x;
}

/* +-m*2^e, m in [1, 2), e in [lo, hi] */
static double any(int lo, int hi)
{
	double m = 1 + double(next() >> 12) * 0x1p-52;

	return (next() & 1 ? -1 : 1) * ldexp(m, lo + int(next() % uint64_t(hi - lo + 1)));
}

static void draw(int kind, double *a, double *b, double *c)
{
	double x, y;

	switch (kind) {
	case 0: /* any bit pattern: subnormal, inf, NaN */
		*a = bits(next()), *b = bits(next()), *c = bits(next());
		break;
	case 1: /* ordinary */
		*a = any(-20, 20), *b = any(-20, 20), *c = any(-20, 20);
		break;
	case 2: /* rescaled, each coefficient on its own */
		*a = any(-1074, 1023), *b = any(-1074, 1023), *c = any(-1074, 1023);
		break;
	case 3: /* a*(x - r)*(x - r*(1 + e)) rounded, e down to 2^-52 */
		*a = any(-300, 300), x = any(-300, 300), y = x * (1 + ldexp(1, -int(next() % 53)));
		*b = -*a * (x + y), *c = *a * x * y;
		break;
	default: /* a or c zero */
		*a = any(-600, 600), *b = any(-600, 600), *c = any(-600, 600);
		*(next() & 1 ? a : c) = next() & 1 ? 0.0 : -0.0;
	}
}

/* the same bits, but any NaN for any other: its sign and payload follow operand order */
static bool same(double x, double y)
{
	uint64_t i, j;

	memcpy(&i, &x, sizeof i);
	memcpy(&j, &y, sizeof j);
	return i == j || (x != x && y != y);
}

int main(int argc, char **argv)
{
	long count = argc > 1 ? atol(argv[1]) : 1000000, failed = 0;

	for (long i = 0; i < count; i++) {
		double a, b, c, tol = i & 1 ? quiet_tolerance : 0;
		double s1 = NAN, s2 = NAN, f1 = NAN, f2 = NAN;

		draw(int(i % 5), &a, &b, &c);
		int ns = sqeq_roots_split(a, b, c, tol, &s1, &s2);
		int nf = sqeq_roots_fused(a, b, c, tol, &f1, &f2);
		if (ns == nf && same(s1, f1) && same(s2, f2))
			continue;
		if (++failed <= 10)
			printf("FAIL %a %a %a tol %g\n  split %d %a %a\n  fused %d %a %a\n", a, b, c, tol, ns, s1,
				s2, nf, f1, f2);
	}
	printf("variants (%s): %ld passed, %ld failed\n",
		sqeq_fused() ? "fused against split" : "no fused variant here: split twice", count - failed,
		failed);
	return failed != 0;
}
