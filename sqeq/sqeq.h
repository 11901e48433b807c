/*
 * sqeq: the real roots of a*x^2 + b*x + c = 0, each the double nearest
 * to the exact root of the coefficients as given.  C and C++.
 */
#ifndef SQEQ_H
#define SQEQ_H

#define SQEQ_VERSION_MAJOR 1
#define SQEQ_VERSION_MINOR 0
#define SQEQ_VERSION ((SQEQ_VERSION_MAJOR) * 10000 + (SQEQ_VERSION_MINOR) * 100)

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The number of distinct real roots, 0, 1 or 2, by the discriminant
 * d = b*b - 4*a*c rounded as written, but with no overflow or underflow
 * for finite coefficients: none for d < 0, one for d == 0, else two (a
 * NaN d included).  One root: *x1 = *x2 = -b/(2*a), correctly rounded.
 * Two: *x1 is the root (-b - sqrt(d))/(2*a) names, *x2 the other, each
 * the double nearest to the exact root (ties to even; inf beyond the
 * range); with a = 0 an infinity and -c/b, the limits as a goes to 0
 * from the side of its sign.  Coefficients that are not finite take that
 * formula as written.  With none, *x1 and *x2 are left alone.  No state,
 * no allocation, no errno: safe from any number of threads at once.
 */
int sqeq_solve(double a, double b, double c, double *x1, double *x2);

#ifdef __cplusplus
}
#endif

#endif
