/* Wall time of N runs of each program, each fed the file IN on standard
 * input, standard output to /dev/null, the programs taking turns run by
 * run, so that whatever else loads the machine falls on each alike:
 * started by posix_spawn, so the starter adds little to what is measured.
 *	runs N IN PROG...	(prints the seconds of each, in order) */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { MAXPROGS = 8 };

static double now(void)
{
	struct timespec t;

	clock_gettime(CLOCK_MONOTONIC, &t);
	return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char *argv[])
{
	double secs[MAXPROGS] = {0};
	posix_spawn_file_actions_t fa;
	long i, n;
	int in, p, progs = argc - 3, st;
	pid_t pid;

	if (argc < 4 || progs > MAXPROGS || (n = atol(argv[1])) <= 0) {
		fputs("usage: runs N IN PROG...\n", stderr);
		return 2;
	}
	if ((in = open(argv[2], O_RDONLY)) < 0) {
		perror(argv[2]);
		return 1;
	}
	posix_spawn_file_actions_init(&fa);
	posix_spawn_file_actions_adddup2(&fa, in, 0);
	posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
	for (i = 0; i < n; i++)
		for (p = 0; p < progs; p++) {
			char *args[] = {argv[3 + p], NULL};
			double t0 = now();

			lseek(in, 0, SEEK_SET);
			if (posix_spawn(&pid, args[0], &fa, NULL, args, environ) != 0 || waitpid(pid, &st, 0) != pid ||
				!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
				fprintf(stderr, "runs: %s failed\n", args[0]);
				return 1;
			}
			secs[p] += now() - t0;
		}
	for (p = 0; p < progs; p++)
		printf("%.3f%c", secs[p], p + 1 < progs ? ' ' : '\n');
	return 0;
}
