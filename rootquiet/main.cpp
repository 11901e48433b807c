// rootquiet: the real roots of a*x^2 + b*x + c = 0, the coefficients
// read separated by commas; a discriminant below quiet_tolerance counts
// as zero, and no roots print nothing.
#include "core.h"

extern const dialogue comma;

static int solve_sqeq_tol(const double *_a, const double *_b, const double *_c, double *_x1, double *_x2)
{
	int n = sqeq_roots(*_a, *_b, *_c, quiet_tolerance, _x1, _x2);

	say_roots(n, *_x1, *_x2);
	return n;
}

int main(int, char *[])
{
	double a = 1, b = 2, c = 4, x1 = 0, x2 = 0;

	if (!ask(comma, &a, &b, &c))
		return refuse(comma);
	solve_sqeq_tol(&a, &b, &c, &x1, &x2);
	return finish();
}
