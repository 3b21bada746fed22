/* LD_PRELOAD injector for scripts/soak: SIGKILLs the process at its N-th fsync or fdatasync
 * (SOAK_KILL_AT_SYNC=N), just before the call, so the write it was to make durable is in the
 * file but not synced: the moment a power cut or a crash hurts most. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

static long syncs;

static void MaybeDie(void) {
  static long target = -2;
  if (target == -2) {
    const char* text = getenv("SOAK_KILL_AT_SYNC");
    target = text ? atol(text) : -1;
  }
  if (++syncs == target) kill(getpid(), SIGKILL);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  MaybeDie();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  MaybeDie();
  return real(fd);
}
