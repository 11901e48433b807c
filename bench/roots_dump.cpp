// For each line "a b c tol" of standard input, the roots of
// a*x^2 + b*x + c = 0 by the core and by the textbook formula, to the
// last bit:
//	n x1 x2 n x1 x2
// (count and roots in hex, core first; a root not written prints as nan).
// With the argument split or fused, the core is that variant of it
// rather than the one sqeq_roots picks.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "core.h"

static void put(decltype(sqeq_roots) solve, double a, double b, double c, double tol)
{
	double x1 = NAN, x2 = NAN;
	int n = solve(a, b, c, tol, &x1, &x2);

	printf("%d %a %a", n, x1, x2);
}

int main(int argc, char **argv)
{
	decltype(sqeq_roots) *core = sqeq_roots;
	double a, b, c, tol;

	if (argc > 1 && strcmp(argv[1], "split") == 0)
		core = sqeq_roots_split;
	else if (argc > 1 && strcmp(argv[1], "fused") == 0)
		core = sqeq_roots_fused;
	else if (argc > 1) {
		fprintf(stderr, "usage: roots_dump [split|fused] < equations\n");
		return 2;
	}
	while (scanf("%lf%lf%lf%lf", &a, &b, &c, &tol) == 4) {
		put(core, a, b, c, tol);
		putchar(' ');
		put(sqeq_textbook, a, b, c, tol);
		putchar('\n');
	}
	return 0;
}
