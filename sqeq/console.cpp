// The dialogue lines of the three programs.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sqeq.h"

static const char ask[] = "shemoitanet kv. gant. koeficientebi: a, b, c";
static int werr; /* why standard output first failed */

/* after a write with errno cleared before it: keep the first failure's reason */
static void wrote()
{
	if (!werr && ferror(stdout))
		werr = errno ? errno : EIO;
}

static void line(const char *s)
{
	errno = 0;
	puts(s);
	wrote();
}

bool ask_space(double *a, double *b, double *c)
{
	line(ask);
	return scanf("%lf%lf%lf", a, b, c) == 3;
}

bool ask_comma(double *a, double *b, double *c)
{
	line(ask);
	line("mdzimit gamokofili");
	line("magaliti: 3,4,7");
	return scanf("%lf,%lf,%lf", a, b, c) == 3;
}

void say_case(int n)
{
	static const char *const text[] = {
		"D<0 araa amoxsna",
		"D=0 aqvs 1 amonaxseni",
		"aris 2 fesvi:",
	};

	line(text[n]);
}

void say_roots(int n, double x1, double x2)
{
	errno = 0;
	if (n == 1)
		printf("x1=x2=%g\n", x1);
	if (n == 2)
		printf("x1=%g:\n x2=%g\n", x1, x2);
	wrote();
}

int refuse()
{
	fputs("shecdoma: koeficientebi ver wavikitxe\n", stderr);
	return 1;
}

int finish()
{
	errno = 0;
	fflush(stdout);
	wrote();
	if (!werr)
		return 0;
	fprintf(stderr, "shecdoma: pasuxi ver davwere: %s\n", strerror(werr));
	return 1;
}
