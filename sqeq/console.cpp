// The dialogue lines of the three programs.
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "sqeq.h"

static const char ask[] = "shemoitanet kv. gant. koeficientebi: a, b, c";
static int werr;  /* why standard output first failed */
static int rerr;  /* why reading standard input failed */
static bool wide; /* the input is UTF-16 */

/* after a write that failed: keep the first failure's reason */
static void failed()
{
	if (!werr)
		werr = errno ? errno : EIO;
}

static void line(const char *s)
{
	if (puts(s) == EOF)
		failed();
}

static void flush()
{
	if (fflush(stdout) == EOF)
		failed();
}

/*
 * A byte order mark before the numbers, as editors on Windows write one:
 * UTF-8's, EF BB BF, is passed over; UTF-16's, FF FE or FE FF, tells why
 * no number can be read (every other byte is zero).  No number begins
 * with these bytes, so up to three of them are taken at once, by the
 * scanf that reads the numbers next (no other function to bind at the
 * start); any other run of them, a part of a mark, is refused as scanf
 * would refuse it.  1 when the numbers may follow, 0 when not, EOF at
 * the end of the input or where reading failed: read no further then,
 * as a console would wait for another end.
 */
static int mark()
{
	char m[4] = "";
	int n = scanf("%3[\xEF\xBB\xBF\xFE\xFF]", m);

	if (n != 1)
		return n == EOF ? EOF : 1;
	wide = (m[0] == '\xFF' && m[1] == '\xFE') || (m[0] == '\xFE' && m[1] == '\xFF');
	return m[0] == '\xEF' && m[1] == '\xBB' && m[2] == '\xBF';
}

/*
 * After the prompt, the three numbers in the edition's format: true when
 * all three were read.  Short of that, reading failed where the stream
 * says so, or where scanf gave up before end of file without a mismatch
 * (glibc out of memory for a long number), and glibc has set errno then;
 * errno alone tells nothing, as a number out of range sets it and is
 * still read.
 */
static bool read3(const char *format, double *a, double *b, double *c)
{
	int n;

	flush(); /* the prompt shows before the reading waits, whatever stdout is */
#ifdef _WIN32
	errno = 0; /* its C library can fail a read and leave errno as it was */
#endif
	n = mark();
	if (n == 1)
		n = scanf(format, a, b, c);
	if (n == 3)
		return true;
	if (ferror(stdin) || (n == EOF && !feof(stdin)))
		rerr = errno ? errno : EIO;
	return false;
}

bool ask_space(double *a, double *b, double *c)
{
	line(ask);
	return read3("%lf%lf%lf", a, b, c);
}

bool ask_comma(double *a, double *b, double *c)
{
	line(ask);
	line("mdzimit gamokofili");
	line("magaliti: 3,4,7");
	return read3("%lf,%lf,%lf", a, b, c);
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

/*
 * A root as printed: a NaN without its sign, which carries nothing and
 * differs between processors (0/0 is -nan on x86-64, nan on arm64), so
 * every build prints nan.
 */
static double shown(double x)
{
	return x != x ? fabs(x) : x;
}

void say_roots(int n, double x1, double x2)
{
	int r = 0;

	x1 = shown(x1), x2 = shown(x2);
	if (n == 1)
		r = printf("x1=x2=%g\n", x1);
	if (n == 2)
		r = printf("x1=%g:\n x2=%g\n", x1, x2);
	if (r < 0)
		failed();
}

static int refuse(const char *example)
{
	if (rerr)
		fprintf(stderr, "shecdoma: koeficientebi ver wavikitxe: %s\n", strerror(rerr));
	else if (wide)
		fputs("shecdoma: koeficientebi ver wavikitxe: teqsti UTF-16-shia (sheinaxet UTF-8-shi)\n", stderr);
	else
		fprintf(stderr, "shecdoma: koeficientebi ver wavikitxe (magaliti: %s)\n", example);
	return 1;
}

int refuse_space()
{
	return refuse("3 4 7");
}

int refuse_comma()
{
	return refuse("3,4,7");
}

int finish()
{
	flush();
#ifdef _WIN32
	/* Wine's msvcrt can let a failed write pass for done, in puts and
	   printf and in the fflush after them; its error flag still tells */
	if (ferror(stdout))
		failed();
#endif
	if (!werr)
		return 0;
	fprintf(stderr, "shecdoma: pasuxi ver davwere: %s\n", strerror(werr));
	return 1;
}
