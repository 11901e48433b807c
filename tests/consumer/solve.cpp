// The same from C++: the header's declaration is extern "C", and the
// roots come back through references as well as through pointers.
#include <cstdio>

#include <sqeq.h>

static int solve(double a, double b, double c, double &x1, double &x2)
{
	return sqeq_solve(a, b, c, &x1, &x2);
}

int main()
{
	double a, b, c;

	while (std::scanf("%lf%lf%lf", &a, &b, &c) == 3) {
		double x1 = 7, x2 = 7;
		int n = solve(a, b, c, x1, x2);

		std::printf("%d %a %a\n", n, x1, x2);
	}
	return 0;
}
