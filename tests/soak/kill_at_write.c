/* LD_PRELOAD injector for scripts/soak: SIGKILLs the process at its N-th write to a file in the
 * store's data folder (SOAK_KILL_AT_WRITE=N, SOAK_DATA_DIR=folder): the preferences and the
 * outbox databases and their journals. With SOAK_TORN=1 the first half of that write reaches the
 * file before the kill, as a torn page would; otherwise none of it does. Writes elsewhere (the
 * console, the trace) are not counted. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long target = -2, writes;
static const char* folder;
static int torn;

static int InFolder(int fd) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  const size_t len = strlen(folder);
  return strncmp(path, folder, len) == 0 && path[len] == '/';
}

/* The count of size bytes to write before dying, or -1 when this write goes on. */
static ssize_t Cut(int fd, size_t size) {
  if (target == -2) {
    const char* text = getenv("SOAK_KILL_AT_WRITE");
    folder = getenv("SOAK_DATA_DIR");
    target = text && folder ? atol(text) : -1;
    torn = getenv("SOAK_TORN") && strcmp(getenv("SOAK_TORN"), "1") == 0;
  }
  if (target < 0 || !InFolder(fd) || ++writes != target) return -1;
  return torn ? (ssize_t)(size / 2) : 0;
}

typedef ssize_t (*WriteFn)(int, const void*, size_t);
typedef ssize_t (*PwriteFn)(int, const void*, size_t, off_t);
typedef ssize_t (*Pwrite64Fn)(int, const void*, size_t, off64_t);

ssize_t write(int fd, const void* buf, size_t size) {
  static WriteFn real;
  if (!real) real = (WriteFn)dlsym(RTLD_NEXT, "write");
  const ssize_t cut = Cut(fd, size);
  if (cut < 0) return real(fd, buf, size);
  if (cut > 0) real(fd, buf, (size_t)cut);
  kill(getpid(), SIGKILL);
  return -1;
}

ssize_t pwrite(int fd, const void* buf, size_t size, off_t at) {
  static PwriteFn real;
  if (!real) real = (PwriteFn)dlsym(RTLD_NEXT, "pwrite");
  const ssize_t cut = Cut(fd, size);
  if (cut < 0) return real(fd, buf, size, at);
  if (cut > 0) real(fd, buf, (size_t)cut, at);
  kill(getpid(), SIGKILL);
  return -1;
}

ssize_t pwrite64(int fd, const void* buf, size_t size, off64_t at) {
  static Pwrite64Fn real;
  if (!real) real = (Pwrite64Fn)dlsym(RTLD_NEXT, "pwrite64");
  const ssize_t cut = Cut(fd, size);
  if (cut < 0) return real(fd, buf, size, at);
  if (cut > 0) real(fd, buf, (size_t)cut, at);
  kill(getpid(), SIGKILL);
  return -1;
}
