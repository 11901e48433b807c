// Shared core of the editions: the numerics of a*x^2 + b*x + c = 0 and
// the dialogue lines the programs share.
#ifndef SQEQ_CORE_H
#define SQEQ_CORE_H

#include "sqeq.h"

// rootquiet counts a discriminant below this as zero.
constexpr double quiet_tolerance = 1e-6;

// The ordinary path solves coefficients of magnitude in [2^-band_bits,
// 2^band_bits) (or 0) as they stand; others are rescaled first.
constexpr int band_bits = 96;

// The rounding directions of IEEE 754, in the order of arm's RMode field.
enum rounding { to_nearest,
	upward,
	downward,
	toward_zero };

// Real roots of a*x^2 + b*x + c = 0, in the caller's floating-point
// environment as sqeq_solve takes it (sqeq.h).  d = b*b - (4*a)*c,
// rounded to nearest as written but with no overflow or underflow for finite coefficients
// (1e-200, 1e-200, 1e-200 has d < 0, not 0), decides the case: no root
// for d < 0, one root for d == 0 or d < tol, two roots otherwise (a NaN d
// included).  One root: *x1 = *x2 = -b/(2*a).  Two roots: *x1 is the one
// (-b - sqrt(d))/(2*a) names, *x2 the other; with a = 0, the limits of
// those as a goes to 0 from the side of its sign, an infinity and -c/b.
// The roots are left alone when there are none.  Returns the count, 0,
// 1 or 2.
int sqeq_roots(double a, double b, double c, double tol, double *x1, double *x2);

// The same with the textbook formula, (-b -+ sqrt(d))/(2*a), in plain
// double arithmetic.  sqeq_roots takes it for coefficients that are not
// finite; elsewhere it serves as the yardstick of benchmarks.
int sqeq_textbook(double a, double b, double c, double tol, double *x1, double *x2);

// sqeq_roots by one variant of its arithmetic, for tests and benchmarks:
// the products' errors and the residuals by Dekker's split, or by fused
// multiply-adds where the processor has them and the build has that
// variant (sqeq_fused() says so; where it is false the fused variant is
// the split one).  Both give the same bits; sqeq_roots runs the fused one
// where it can.
int sqeq_roots_split(double a, double b, double c, double tol, double *x1, double *x2);
int sqeq_roots_fused(double a, double b, double c, double tol, double *x1, double *x2);
bool sqeq_fused();

// The root of a*x^2 + b*x + c = 0 that lies on side s (-1 or 1) of
// -b/(2*a), rounded to a double in direction r, decided exactly,
// starting from x, a double of the root's sign near it; a, b, c finite,
// a and c not zero, and two real roots.
double sqeq_rounded(double a, double b, double c, int s, double x, rounding r);

// sign(root - x) exactly, for that root and x not zero, inf counting as
// 2^1024.
int sqeq_side(double a, double b, double c, int s, double x);

// sign(|n| - |y|*|d|*2^k) exactly, for n and d finite and not zero, y
// finite or inf (2^1024): |n/d|*2^-k against |y|.
int sqeq_quotient_side(double n, double d, int k, double y);

// An edition's dialogue, each edition's in console.cpp: its prompt, the
// format it reads the numbers in, the example its refusal gives.  Each
// main.cpp names the one it speaks, as in extern const dialogue space.
struct dialogue;

// Prompt for the coefficients and read them.  False unless all three
// were read.
bool ask(const dialogue &d, double *a, double *b, double *c);

void say_case(int n);                         // "D<0 araa amoxsna" and the like
void say_roots(int n, double x1, double x2);  // the root lines, if any
int refuse(const dialogue &d);                // not read: the C library's reason if reading
					      // failed, else the edition's example; return 1
int finish();                                 // 0 if stdout took it all, else complain, 1

#endif
