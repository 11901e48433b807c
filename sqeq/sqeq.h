/*
 * sqeq: the real roots of a*x^2 + b*x + c = 0, each the double nearest
 * to the exact root of the coefficients as given.  C and C++: link with
 * libsqeq (pkg-config sqeq, or CMake's find_package(sqeq) and sqeq::sqeq);
 * sqeq_solve(3), docs/api.md.
 */
#ifndef SQEQ_H
#define SQEQ_H

/* The version, the one place it stands: the build and the packages take
 * theirs from these two lines. */
#define SQEQ_VERSION_MAJOR 1
#define SQEQ_VERSION_MINOR 0
#define SQEQ_VERSION ((SQEQ_VERSION_MAJOR)*10000 + (SQEQ_VERSION_MINOR)*100)

/* What the shared library exports: these names and no others. */
#if defined(__GNUC__) && !defined(_WIN32)
#define SQEQ_API __attribute__((visibility("default")))
#else
#define SQEQ_API
#endif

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
 * formula as written.  With none, *x1 and *x2 are left alone.  No state
 * but what is settled once per process, no allocation, no errno:
 * reentrant, and safe from any number of threads at once.
 */
SQEQ_API int sqeq_solve(double a, double b, double c, double *x1, double *x2);

#ifdef __cplusplus
}
#endif

#endif
