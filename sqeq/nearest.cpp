// A root of a*x^2 + b*x + c = 0 rounded to a double, to nearest or in a
// directed mode, decided exactly: the last resort of solve.cpp, where
// its error bound cannot decide.
//
// Method: the root r lies on one side s = sign(r - v) of the vertex
// v = -b/(2a), and the sign of r - M for any M follows from two signs:
//	sign(M - v) = sign(a) * sign(2*a*M + b);
//	if M is not on r's side, r - M has the sign s;
//	else f(M) = a*M^2 + b*M + c = a*(M - r)*(M - r'), r' the other root
//	on the other side, so r - M has the sign -s * sign(a) * sign(f(M)).
//
// Search: the magnitudes of doubles are consecutive bit patterns i, and
// whether the answer lies beyond i is true below it and false from it
// on: to nearest, whether |r| lies above the midpoint of the patterns i
// and i + 1; toward zero, whether |r| reaches the double i + 1; away
// from zero, whether |r| passes the double i.  From the candidate's pattern
// the search gallops 1, 2, 4, ... patterns away until that test turns,
// then bisects the last stride: 2 tests where the candidate is the
// answer (3 at a tie), about 2*log2(n) + 3 where it is n patterns away,
// and at most 127 across the whole range, however far off the candidate.
// r exactly at a midpoint (a rational root can be) goes to the
// neighbour with the even significand.  sqeq_side and sqeq_quotient_side
// give one such sign, for the flags a root deserves.
//
// Exactness: a double is m*2^e with m < 2^53, and the midpoint of two
// adjacent ones is M = m*2^e with m < 2^55.  So each term of 2*a*M + b
// and of f(M) is an integer times a power of two: a*M*M below 2^163,
// b*M below 2^108, c below 2^53, and their sum is taken in 384-bit two's
// complement.  Terms far apart are not formed together: sorted by size,
// a term whose top bit is below the lowest bit of the larger ones (with
// one more bit for two such terms) cannot change the sign of their sum,
// unless that sum is zero, for it is then at least 2^lowest, and the
// rest is less.  A group of terms that overlap spans at most
// 163 + 108 + 53 bits, and with the carries 327 bits are enough.
//
// Range: the magnitudes of doubles are consecutive bit patterns, and
// that of inf decodes as 2^1024, so a root beyond the midpoint of the
// largest double and 2^1024 gives inf (toward zero: a root of 2^1024 or
// more gives the largest double), and a subnormal root is rounded at its
// own precision, as IEEE 754 has them.
#include "binary64.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "core.h"

enum { LIMBS = 12 }; /* 384 bits of 32 */

struct term {
	uint32_t m[6]; /* |value| = m*2^e, least significant limb first */
	int n, e, top; /* limbs, exponent; |value| < 2^top */
	bool neg;
};

/* |x| = m*2^e for the bit pattern i of a finite |x| or of inf (2^1024) */
static void split(uint64_t i, uint64_t *m, int *e)
{
	uint64_t f = i & ((1ULL << 52) - 1), be = i >> 52 & 0x7ff;

	*m = be ? f | 1ULL << 52 : f;
	*e = be ? int(be) - 1075 : -1074;
}

static uint64_t bits(double x)
{
	uint64_t i;

	memcpy(&i, &x, sizeof i);
	return i;
}

/* z = x*y, x of n limbs, y < 2^64: n + 2 limbs */
static int mul(uint32_t *z, const uint32_t *x, int n, uint64_t y)
{
	const uint32_t y2[2] = {uint32_t(y), uint32_t(y >> 32)};

	for (int i = 0; i < n + 2; i++)
		z[i] = 0;
	for (int j = 0; j < 2; j++) {
		uint64_t carry = 0;

		for (int i = 0; i < n; i++) {
			uint64_t t = uint64_t(x[i]) * y2[j] + z[i + j] + carry; /* < 2^64 */

			z[i + j] = uint32_t(t);
			carry = t >> 32;
		}
		z[n + j] = uint32_t(carry);
	}
	return n + 2;
}

/* the term (neg ? -1 : 1) * x*y*z * 2^e, for x*y*z < 2^192 */
static term make(bool neg, int e, uint64_t x, uint64_t y, uint64_t z)
{
	term t = {{uint32_t(x), uint32_t(x >> 32)}, 2, e, 0, neg};
	uint32_t w[6];
	int top;

	t.n = mul(w, t.m, 2, y);
	t.n = mul(t.m, w, t.n, z);
	while (t.n > 0 && t.m[t.n - 1] == 0)
		t.n--;
	top = 32 * t.n;
	for (uint32_t h = t.n ? t.m[t.n - 1] : 1; !(h >> 31); h <<= 1)
		top--;
	t.top = t.e + top;
	return t;
}

/* acc += (t.neg ? -1 : 1) * t.m*2^s, in two's complement */
static void add(uint32_t *acc, const term *t, int s)
{
	int w = s / 32, b = s % 32;
	int64_t carry = 0;

	for (int i = 0; i < LIMBS; i++) {
		int j = i - w;
		uint64_t lo = j >= 0 && j < t->n ? t->m[j] : 0;
		uint64_t hi = b && j >= 1 && j - 1 < t->n ? t->m[j - 1] : 0;
		int64_t limb = int64_t((lo << b | hi >> (32 - b)) & 0xffffffff);
		int64_t v = int64_t(acc[i]) + (t->neg ? -limb : limb) + carry;

		acc[i] = uint32_t(v);
		carry = (v - int64_t(acc[i])) / 0x100000000; /* -1, 0 or 1 */
	}
}

/* the sign of the sum of k nonzero terms */
static int sign(term *t, int k)
{
	for (int i = 1; i < k; i++) /* largest first */
		for (int j = i; j > 0 && t[j].top > t[j - 1].top; j--) {
			term x = t[j];

			t[j] = t[j - 1];
			t[j - 1] = x;
		}
	for (int i = 0, j; i < k; i = j) {
		uint32_t acc[LIMBS] = {0};
		int e = t[i].e;

		for (j = i + 1; j < k && t[j].top >= e; j++) /* overlaps the group */
			e = t[j].e < e ? t[j].e : e;
		for (int h = i; h < j; h++)
			add(acc, &t[h], t[h].e - e);
		if (acc[LIMBS - 1] >> 31)
			return -1;
		for (uint32_t x : acc)
			if (x)
				return 1;
	}
	return 0;
}

struct coef {
	uint64_t m;
	int e;
	bool neg;
};

static coef decode(double x)
{
	coef k;

	split(bits(x) & ~(1ULL << 63), &k.m, &k.e);
	k.neg = signbit(x);
	return k;
}

/* sign(r - M), M = (neg ? -1 : 1) * m*2^e, r the root on side s of the vertex */
static int side(const coef *k, int s, bool neg, uint64_t m, int e)
{
	const coef &a = k[0], &b = k[1], &c = k[2];
	term t[3];
	int n = 0, sa = a.neg ? -1 : 1;

	t[n++] = make(a.neg != neg, a.e + e + 1, a.m, m, 1); /* 2*a*M + b */
	if (b.m)
		t[n++] = make(b.neg, b.e, b.m, 1, 1);
	if (sa * sign(t, n) != s)
		return s;
	n = 0;
	t[n++] = make(a.neg, a.e + 2 * e, a.m, m, m); /* f(M) */
	if (b.m)
		t[n++] = make(b.neg != neg, b.e + e, b.m, m, 1);
	t[n++] = make(c.neg, c.e, c.m, 1, 1);
	return -s * sa * sign(t, n);
}

/* how a magnitude rounds: to nearest, toward zero, away from zero */
enum way { nearest,
	inward,
	outward };

/*
 * Whether the answer lies beyond the pattern i: to nearest, sign(|r| -
 * the midpoint of the magnitudes with patterns i and i + 1), 0 at a tie;
 * else 1 or -1.
 */
static int above(const coef *k, int s, bool neg, uint64_t i, way w)
{
	uint64_t m0, m1;
	int e0, e1, t;

	if (w == nearest) {
		split(i, &m0, &e0);
		split(i + 1, &m1, &e1); /* e1 is e0 or e0 + 1 */
		m1 <<= e1 - e0;
		return (neg ? -1 : 1) * side(k, s, neg, m0 + m1, e0 - 1);
	}
	if (w == inward)
		i++;
	else if (i == 0)
		return 1; /* |r| > 0 */
	split(i, &m0, &e0);
	t = (neg ? -1 : 1) * side(k, s, neg, m0, e0); /* sign(|r| - the double i) */
	return (w == inward ? t >= 0 : t > 0) ? 1 : -1;
}

double sqeq_rounded(double a, double b, double c, int s, double x, rounding r)
{
	const uint64_t inf = 0x7ffULL << 52;
	const coef k[3] = {decode(a), decode(b), decode(c)};
	bool neg = signbit(x);
	way w = r == to_nearest ? nearest : r == (neg ? downward : upward) ? outward
									   : inward;
	uint64_t i = bits(x) & ~(1ULL << 63), lo = 0, hi = inf, d;
	int t = -1, u = -1; /* t = above(hi), -1 for inf, which is never tested */

	/* lo <= answer <= hi, galloping 1, 2, 4, ... patterns from the candidate's */
	if (i > inf)
		i = inf;
	if (i < inf && (u = above(k, s, neg, i, w)) > 0) {
		for (lo = i + 1, d = 1; d < inf - i; lo = i + d + 1, d *= 2)
			if ((u = above(k, s, neg, i + d, w)) <= 0) {
				hi = i + d, t = u;
				break;
			}
	} else {
		for (hi = i, t = u, d = 1; d <= i; hi = i - d, t = u, d *= 2)
			if ((u = above(k, s, neg, i - d, w)) > 0) {
				lo = i - d + 1;
				break;
			}
	}
	while (lo < hi) {
		uint64_t m = lo + (hi - lo) / 2;

		if ((u = above(k, s, neg, m, w)) > 0)
			lo = m + 1;
		else
			hi = m, t = u;
	}
	i = hi + (t == 0 && (hi & 1) != 0); /* a tie: to even */
	if (w == inward && i == inf)
		i--; /* 2^1024 or more, toward zero */
	memcpy(&x, &i, sizeof x);
	return neg ? -x : x;
}

int sqeq_side(double a, double b, double c, int s, double x)
{
	const coef k[3] = {decode(a), decode(b), decode(c)};
	uint64_t m;
	int e;

	split(bits(x) & ~(1ULL << 63), &m, &e);
	return side(k, s, signbit(x), m, e);
}

int sqeq_quotient_side(double n, double d, int k, double y)
{
	const coef cn = decode(n), cd = decode(d), cy = decode(y);
	term t[2];

	if (cy.m == 0)
		return 1;
	t[0] = make(false, cn.e, cn.m, 1, 1);
	t[1] = make(true, cy.e + cd.e + k, cy.m, cd.m, 1);
	return sign(t, 2);
}
