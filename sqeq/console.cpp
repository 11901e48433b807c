// The dialogue lines of the editions.
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "core.h"

/*
 * An edition's dialogue: the prompt's lines after the first, each with
 * its newline; the format of the three numbers, for scanf; the example
 * its refusal gives.  Each edition's main.cpp names its own.
 */
struct dialogue {
	const char *lines;
	const char *format;
	const char *example;
};

extern const dialogue space = {"", "%lf%lf%lf", "3 4 7"};
extern const dialogue comma = {"mdzimit gamokofili\nmagaliti: 3,4,7\n", "%lf,%lf,%lf", "3,4,7"};

#define FAILED "shecdoma: "                         /* error: */
#define UNREAD FAILED "koeficientebi ver wavikitxe" /* the coefficients could not be read */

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

/* standard output, the one stream written through a buffer, flushed */
static void flush()
{
	if (fflush(stdout) == EOF)
		failed();
}

/*
 * A byte order mark at the start, as editors on Windows write one:
 * UTF-8's, EF BB BF, is passed over; UTF-16's, FF FE or FE FF, tells why
 * no number can be read (every other byte is zero).  No number begins
 * with these bytes: where the first is one, up to three of them are
 * taken at once, by scanf, and any other run of them, a part of a mark,
 * is refused as scanf would refuse it.  1 when the numbers may follow,
 * 0 when not, EOF at the end of the input or where reading failed.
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

/* The three numbers, scanf's count, past a mark at the start: the first
   byte looked at and put back. */
static int numbers(const char *format, double *a, double *b, double *c)
{
	int first = getc(stdin), n = 1;

	if (first == EOF || ungetc(first, stdin) == EOF)
		return EOF;
	if (first == 0xEF || first == 0xFE || first == 0xFF)
		n = mark();
	return n == 1 ? scanf(format, a, b, c) : n;
}

/*
 * The prompt, then the three numbers in the edition's format: true when
 * all three were read.  Short of that, reading failed where the stream
 * says so, or where scanf gave up before end of file without a mismatch
 * (glibc out of memory for a long number), and the C library has set
 * errno then; errno alone tells nothing, as a number out of range sets
 * it and is still read.  errno is cleared first: the Windows C library
 * can fail a read and leave it as it was.
 */
bool ask(const dialogue &d, double *a, double *b, double *c)
{
	int n;

	line("shemoitanet kv. gant. koeficientebi: a, b, c");
	if (fputs(d.lines, stdout) == EOF)
		failed();
	flush(); /* the prompt shows before the reading waits, whatever stdout is */
	errno = 0;
	n = numbers(d.format, a, b, c);
	if (n == 3)
		return true;
	if (ferror(stdin) || (n == EOF && !feof(stdin)))
		rerr = errno ? errno : EIO;
	return false;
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

/* the coefficients not read: why, or the edition's example */
int refuse(const dialogue &d)
{
	if (rerr)
		fprintf(stderr, UNREAD ": %s\n", strerror(rerr));
	else if (wide)
		fputs(UNREAD ": teqsti UTF-16-shia (sheinaxet UTF-8-shi)\n", stderr);
	else
		fprintf(stderr, UNREAD " (magaliti: %s)\n", d.example);
	return 1;
}

/*
 * Standard output flushed, and its error flag asked too: Wine's msvcrt
 * can let a failed write pass for done, in puts and printf and in the
 * fflush after them.
 */
int finish()
{
	flush();
	if (ferror(stdout))
		failed();
	if (!werr)
		return 0;
	fprintf(stderr, FAILED "pasuxi ver davwere: %s\n", strerror(werr));
	return 1;
}
