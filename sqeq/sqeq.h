/*
 * sqeq: the real roots of a*x^2 + b*x + c = 0, each the exact root of the
 * coefficients as given, correctly rounded in the caller's rounding mode
 * (to nearest, the double nearest to it).  C and C++: link with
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
 * d = b*b - 4*a*c rounded as written, to nearest (ties to even) whatever
 * the rounding mode, but with no overflow or underflow for finite
 * coefficients: none for d < 0, one for d == 0, else two (a NaN d
 * included).  One root: *x1 = *x2 = -b/(2*a).  Two: *x1 is the root
 * (-b - sqrt(d))/(2*a) names, *x2 the other; with a = 0 an infinity and
 * -c/b, the limits as a goes to 0 from the side of its sign.  Each root
 * is the exact one correctly rounded in the caller's rounding mode (to
 * nearest with ties to even, upward, downward or toward zero; beyond the
 * range inf, or the largest double where the mode rounds it toward 0);
 * a zero root (c = 0, a = 0 too) is a zero with the sign of a.
 * Coefficients that are not finite take that formula as written.  With
 * none, *x1 and *x2 are left alone.
 *
 * The caller's floating-point environment is an input, and is given
 * back as it was: rounding mode, flush bits, trap masks, and its flags,
 * with at most those raised that the roots deserve: overflow, underflow
 * (a root tiny and inexact), divide-by-zero for the infinite root of
 * a = 0, invalid for a NaN root from coefficients none of which is NaN;
 * inexact as the arithmetic raises it.  Flushing subnormals to zero
 * changes no root.  No state but what is settled once per process, no
 * allocation, no errno: reentrant, and safe from any number of threads
 * at once.  docs/api.md has it all.
 */
SQEQ_API int sqeq_solve(double a, double b, double c, double *x1, double *x2);

#ifdef __cplusplus
}
#endif

#endif
