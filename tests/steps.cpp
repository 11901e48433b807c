// The core's steps one at a time, for tests/proof_steps.py to hold
// against the Gappa scripts' definitions: each line of standard input is
// a step and its arguments (hexadecimal floats, integers for exponents),
// and each line out its values as hexadecimal floats, those of the split
// variant and then of the fused one where the step has both.
//	disc a b c          solve: the count, then D and Dl as roots gets them
//	roots a b c D Dl    roots: t + err and the quotients the check gets
//	tiny a b c D Dl     roots on the rescaled equation of a, b, c, where
//	                    A or C is below 2^-900: the q + ql check_tiny
//	                    hands sharpen_qa, scaled to [1, 2) there
//	prod x y            x*y and prod_err
//	sum x y             x + y and sum_err
//	root_err D Dl       s = sqrt(D), residual(D, s, s) and root_err
//	ziv r l             ziv
//	sharpen_qa q ql a   r = q/a, residual(q, r, a) and sharpen_qa
//	sharpen_cq c q ql   r = c/q, residual(c, r, q) and sharpen_cq
//	settle a b c xa xc  settle's roots from the candidates xa, xc
//	unscale r k, scale x n, scales a b c (A, B, C, j, k)
//	trial_scales a b c  whether it holds (1 or 0), then A, B, C, j, k
//
// solve.cpp is included three times, each in a namespace of its own: in
// disc, roots is replaced by one that keeps its arguments, in quot the
// check's first steps are, and in step nothing is.  The replacements are
// explicit specializations, declared before the templates are defined.
#include "binary64.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#endif

#include "core.h"
#include "fpenv.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wunneeded-internal-declaration"
#endif

namespace disc {
struct eq;
struct scaled;
struct two;
template <bool F>
static int roots(const eq &e, const scaled &s, two D, double *x1, double *x2);
template <>
int roots<false>(const eq &e, const scaled &s, two D, double *x1, double *x2);
template <>
int roots<true>(const eq &e, const scaled &s, two D, double *x1, double *x2);
#include "../sqeq/solve.cpp"  // NOLINT(bugprone-suspicious-include)

static two seen;

template <>
int roots<false>(const eq &, const scaled &, two D, double *, double *)
{
	seen = D;
	return 2;
}

template <>
int roots<true>(const eq &, const scaled &, two D, double *, double *)
{
	seen = D;
	return 2;
}
}  // namespace disc

namespace quot {
struct two;
template <bool F>
static double sharpen_qa(two q, double a, double r, rounding rnd);
template <bool F>
static double sharpen_cq(double c, two q, double r, rounding rnd);
template <>
double sharpen_qa<false>(two q, double a, double r, rounding rnd);
template <>
double sharpen_qa<true>(two q, double a, double r, rounding rnd);
template <>
double sharpen_cq<false>(double c, two q, double r, rounding rnd);
template <>
double sharpen_cq<true>(double c, two q, double r, rounding rnd);
#include "../sqeq/solve.cpp"  // NOLINT(bugprone-suspicious-include)

static two seen;
static double xa, xc;

template <>
double sharpen_qa<false>(two q, double, double r, rounding)
{
	seen = q, xa = r;
	return r;
}

template <>
double sharpen_qa<true>(two q, double, double r, rounding)
{
	seen = q, xa = r;
	return r;
}

template <>
double sharpen_cq<false>(double, two, double r, rounding)
{
	xc = r;
	return r;
}

template <>
double sharpen_cq<true>(double, two, double r, rounding)
{
	xc = r;
	return r;
}
}  // namespace quot

namespace step {
#include "../sqeq/solve.cpp"  // NOLINT(bugprone-suspicious-include)
}  // namespace step

#pragma GCC diagnostic pop

constexpr int ARGS = 6, OUTS = 10;

struct out {
	double v[OUTS];
	int n;
};

static void put(out *o, double x)
{
	o->v[o->n++] = x;
}

/* a step's values in variant F, from its arguments x */
template <bool F>
static INLINE bool run(const char *name, const double *x, out *o)
{
	double r;

	if (strcmp(name, "disc") == 0) {
		disc::eq e = {x[0], x[1], x[2]};
		double x1, x2;

		disc::seen = {NAN, NAN};
		put(o, disc::solve<F>(e, {x[0], x[1], x[2], 0, 0, false, to_nearest}, 0, &x1, &x2));
		put(o, disc::seen.hi), put(o, disc::seen.lo);
	} else if (strcmp(name, "roots") == 0) {
		quot::eq e = {x[0], x[1], x[2]};
		double x1, x2;

		quot::seen = {NAN, NAN}, quot::xa = quot::xc = NAN;
		quot::roots<F>(e, {x[0], x[1], x[2], 0, 0, false, to_nearest}, {x[3], x[4]}, &x1, &x2);
		put(o, quot::seen.hi), put(o, quot::seen.lo), put(o, quot::xa), put(o, quot::xc);
	} else if (strcmp(name, "tiny") == 0) {
		quot::eq e = {x[0], x[1], x[2]};
		double x1, x2;

		quot::seen = {NAN, NAN};
		quot::roots<F>(e, quot::scales(e), {x[3], x[4]}, &x1, &x2);
		put(o, quot::seen.hi), put(o, quot::seen.lo);
	} else if (strcmp(name, "prod") == 0) {
		put(o, step::prod_err<F>(x[0], x[1], x[0] * x[1]));
	} else if (strcmp(name, "root_err") == 0) {
		r = sqrt(x[0]);
		put(o, r), put(o, step::residual<F>(x[0], r, r)), put(o, step::root_err<F>({x[0], x[1]}, r));
	} else if (strcmp(name, "sharpen_qa") == 0) {
		r = x[0] / x[2];
		put(o, r), put(o, step::residual<F>(x[0], r, x[2]));
		put(o, step::sharpen_qa<F>({x[0], x[1]}, x[2], r, to_nearest));
	} else if (strcmp(name, "sharpen_cq") == 0) {
		r = x[0] / x[1];
		put(o, r), put(o, step::residual<F>(x[0], r, x[1]));
		put(o, step::sharpen_cq<F>(x[0], {x[1], x[2]}, r, to_nearest));
	} else {
		return false;
	}
	return true;
}

/* the fused variant with the processor's fma where it has one, else the C library's */
FMA_TARGET static bool run_fma(const char *name, const double *x, out *o)
{
	return run<true>(name, x, o);
}

static bool run_fused(const char *name, const double *x, out *o)
{
	return step::has_fma() ? run_fma(name, x, o) : run<true>(name, x, o);
}

/* the steps with one variant */
static bool run1(const char *name, const double *x, out *o)
{
	if (strcmp(name, "sum") == 0) {
		put(o, x[0] + x[1]), put(o, step::sum_err(x[0], x[1], x[0] + x[1]));
	} else if (strcmp(name, "ziv") == 0) {
		put(o, step::ziv(x[0], x[1], to_nearest));
	} else if (strcmp(name, "settle") == 0) {
		double xa = x[3], xc = x[4];

		step::settle({x[0], x[1], x[2]}, {NAN, NAN}, to_nearest, &xa, &xc);
		put(o, xa), put(o, xc);
	} else if (strcmp(name, "unscale") == 0) {
		put(o, step::unscale(x[0], int(x[1]), to_nearest));
	} else if (strcmp(name, "scale") == 0) {
		put(o, step::scale(x[0], int(x[1])));
	} else if (strcmp(name, "scales") == 0) {
		step::scaled s = step::scales({x[0], x[1], x[2]});

		put(o, s.A), put(o, s.B), put(o, s.C), put(o, s.j), put(o, s.k);
	} else if (strcmp(name, "trial_scales") == 0) {
		step::scaled s = {0, 0, 0, 0, 0, false, to_nearest};

		put(o, step::trial_scales({x[0], x[1], x[2]}, &s));
		put(o, s.A), put(o, s.B), put(o, s.C), put(o, s.j), put(o, s.k);
	} else {
		return false;
	}
	return true;
}

int main()
{
	char name[16], line[512];

	while (fgets(line, sizeof line, stdin)) {
		double x[ARGS] = {0};
		int n = 0, used;
		const char *p = line;
		out o = {{0}, 0};

		if (sscanf(p, "%15s%n", name, &used) != 1)
			continue;
		for (p += used; n < ARGS && sscanf(p, "%la%n", &x[n], &used) == 1; p += used)
			n++;
		if (run<false>(name, x, &o)) {
			run_fused(name, x, &o);
		} else if (!run1(name, x, &o)) {
			fprintf(stderr, "steps: no step %s\n", name);
			return 2;
		}
		for (int i = 0; i < o.n; i++)
			printf(i ? " %a" : "%a", o.v[i]);
		printf("\n");
	}
	return ferror(stdout) != 0;
}
