/* Wall time of N sequential runs of a program, each fed the file IN on
 * standard input, standard output to /dev/null: started by posix_spawn,
 * so the starter adds little to what is measured.
 *	runs N IN PROG	(prints the seconds) */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

int main(int argc, char *argv[])
{
	struct timespec t0, t1;
	posix_spawn_file_actions_t fa;
	char *args[] = {NULL, NULL};
	long i, n;
	int in, st;
	pid_t pid;

	if (argc != 4 || (n = atol(argv[1])) <= 0) {
		fputs("usage: runs N IN PROG\n", stderr);
		return 2;
	}
	if ((in = open(argv[2], O_RDONLY)) < 0) {
		perror(argv[2]);
		return 1;
	}
	args[0] = argv[3];
	posix_spawn_file_actions_init(&fa);
	posix_spawn_file_actions_adddup2(&fa, in, 0);
	posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
	clock_gettime(CLOCK_MONOTONIC, &t0);
	for (i = 0; i < n; i++) {
		lseek(in, 0, SEEK_SET);
		if (posix_spawn(&pid, argv[3], &fa, NULL, args, environ) != 0 || waitpid(pid, &st, 0) != pid ||
			!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
			fprintf(stderr, "runs: %s failed\n", argv[3]);
			return 1;
		}
	}
	clock_gettime(CLOCK_MONOTONIC, &t1);
	printf("%.3f\n", (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-9);
	return 0;
}
