// For each line "a b c" of standard input, the roots of a*x^2 + b*x + c = 0
// by the core and by the textbook formula, to every digit:
//	n x1 x2 n x1 x2
// (count and roots, core first; a missing root prints as nan).
#include <cmath>
#include <cstdio>

#include "sqeq.h"

static void put(decltype(sqeq_roots) solve, double a, double b, double c)
{
	double x1 = NAN, x2 = NAN;
	int n = solve(a, b, c, 0, &x1, &x2);

	printf("%d %.17g %.17g", n, x1, x2);
}

int main()
{
	double a, b, c;

	while (scanf("%lf%lf%lf", &a, &b, &c) == 3) {
		put(sqeq_roots, a, b, c);
		putchar(' ');
		put(sqeq_textbook, a, b, c);
		putchar('\n');
	}
	return 0;
}
