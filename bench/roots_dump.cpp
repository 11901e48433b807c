// For each line "a b c tol" of standard input, the roots of
// a*x^2 + b*x + c = 0 by the core and by the textbook formula, to the
// last bit:
//	n x1 x2 n x1 x2
// (count and roots in hex, core first; a root not written prints as nan).
#include <math.h>
#include <stdio.h>

#include "core.h"

static void put(decltype(sqeq_roots) solve, double a, double b, double c, double tol)
{
	double x1 = NAN, x2 = NAN;
	int n = solve(a, b, c, tol, &x1, &x2);

	printf("%d %a %a", n, x1, x2);
}

int main()
{
	double a, b, c, tol;

	while (scanf("%lf%lf%lf%lf", &a, &b, &c, &tol) == 4) {
		put(sqeq_roots, a, b, c, tol);
		putchar(' ');
		put(sqeq_textbook, a, b, c, tol);
		putchar('\n');
	}
	return 0;
}
