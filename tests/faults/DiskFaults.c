// A failing disk under the real file calls. Linked into a test program (its definitions come first
// in the lookup order, so every caller in the process reaches them) or preloaded into a real
// program (LD_PRELOAD, after the sanitizer runtime when there is one), it passes every call on to
// the C library and counts those that change something inside one watched folder: open or create
// (for writing), write, fsync (of a file or a folder), link, rename and mkdir. When armed it
// makes the k-th counted call fail with a chosen errno, as a full (ENOSPC) or failing (EIO) disk
// would, once.
//
// In a test program: the functions of DiskFaults.h. In a preloaded program: the environment
// (KORVANE_FAULT_DIR the folder, KORVANE_FAULT_AT k, 0 to only count, KORVANE_FAULT_ERRNO ENOSPC or
// EIO, KORVANE_FAULT_REPORT a file that gets one line per counted call at exit, the failed one
// marked "FAILED").
//
// Paths are matched as given: the storage layer hands over absolute, resolved paths.

#define _GNU_SOURCE
#include "DiskFaults.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { MAX_FDS = 4096, NAMED_FDS = 256, FD_NAME = 512, TRACE_SIZE = 1 << 16, MAX_FOLDER = 4096 };

static char g_folder[MAX_FOLDER];
static size_t g_folderLength;
static int g_failAt;
static int g_error;
static int g_calls;
static int g_fired;
// Descriptors opened inside the folder: their writes and syncs are counted.
static unsigned char g_watchedFd[MAX_FDS];
// The paths of the low descriptors, for the trace.
static char g_fdName[NAMED_FDS][FD_NAME];
// Calls may come from several threads; the counter, the trace and the descriptor table change
// together under this lock.
static char g_lock;
static char g_trace[TRACE_SIZE];
static size_t g_traceLength;
static char g_report[MAX_FOLDER];

static void* Real(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    static const char text[] = "DiskFaults: a C library function is missing\n";
    // The raw system call: write() itself may be the one that is missing.
    (void)!syscall(SYS_write, 2, text, sizeof text - 1);
    abort();
  }
  return f;
}
// The C library's function of the same name (the next definition after this one).
#define REAL(name)                      \
  static __typeof__(&name) real = NULL; \
  if (!real) real = (__typeof__(&name))Real(#name)

static int Inside(const char* path) {
  if (!path || g_folderLength == 0) return 0;
  if (strncmp(path, g_folder, g_folderLength) != 0) return 0;
  return path[g_folderLength] == '\0' || path[g_folderLength] == '/';
}

static int WatchedFd(int fd) {
  return g_folderLength > 0 && fd >= 0 && fd < MAX_FDS && g_watchedFd[fd];
}

static void Trace(const char* op, const char* path, const char* to, int failed) {
  char line[2 * MAX_FOLDER + 64];
  int n = snprintf(line, sizeof line, "%s %s%s%s%s\n", op, path ? path : "", to ? " -> " : "", to ? to : "",
                   failed ? " FAILED" : "");
  if (n <= 0) return;
  size_t length = (size_t)n < sizeof line ? (size_t)n : sizeof line - 1;
  if (g_traceLength + length >= TRACE_SIZE) return;
  memcpy(g_trace + g_traceLength, line, length);
  g_traceLength += length;
  g_trace[g_traceLength] = '\0';
}

static void Lock(void) {
  while (__atomic_test_and_set(&g_lock, __ATOMIC_ACQUIRE)) {
  }
}
static void Unlock(void) {
  __atomic_clear(&g_lock, __ATOMIC_RELEASE);
}

// Counts one call; true when it is the one to fail (errno is then set).
static int Fault(const char* op, const char* path, const char* to) {
  Lock();
  int k = ++g_calls;
  int fail = g_failAt > 0 && k == g_failAt;
  Trace(op, path, to, fail);
  if (fail) g_fired = 1;
  Unlock();
  if (fail) errno = g_error;
  return fail;
}

static const char* FdPath(int fd, char* out, size_t size) {
  if (fd >= 0 && fd < NAMED_FDS && g_fdName[fd][0]) return g_fdName[fd];
  snprintf(out, size, "fd %d", fd);
  return out;
}

// ---- control ----

void korvane_faults_watch(const char* folder) {
  if (!folder) folder = "";
  size_t n = strlen(folder);
  while (n > 1 && folder[n - 1] == '/') --n;
  if (n >= MAX_FOLDER) n = 0;
  memcpy(g_folder, folder, n);
  g_folder[n] = '\0';
  g_folderLength = n;
  memset(g_watchedFd, 0, sizeof g_watchedFd);
  memset(g_fdName, 0, sizeof g_fdName);
}

void korvane_faults_arm(int failAt, int error) {
  g_failAt = failAt;
  g_error = error;
  g_calls = 0;
  g_fired = 0;
  g_traceLength = 0;
  g_trace[0] = '\0';
}

int korvane_faults_calls(void) {
  return g_calls;
}
int korvane_faults_fired(void) {
  return g_fired;
}
const char* korvane_faults_trace(void) {
  return g_trace;
}

static int ErrnoByName(const char* name) {
  if (!name || strcmp(name, "ENOSPC") == 0) return ENOSPC;
  if (strcmp(name, "EIO") == 0) return EIO;
  if (strcmp(name, "EDQUOT") == 0) return EDQUOT;
  if (strcmp(name, "EROFS") == 0) return EROFS;
  return atoi(name);
}

__attribute__((constructor)) static void FromEnvironment(void) {
  const char* folder = getenv("KORVANE_FAULT_DIR");
  if (!folder) return;
  korvane_faults_watch(folder);
  const char* at = getenv("KORVANE_FAULT_AT");
  korvane_faults_arm(at ? atoi(at) : 0, ErrnoByName(getenv("KORVANE_FAULT_ERRNO")));
  const char* report = getenv("KORVANE_FAULT_REPORT");
  if (report && strlen(report) < sizeof g_report) strcpy(g_report, report);
}

__attribute__((destructor)) static void WriteReport(void) {
  if (!g_report[0]) return;
  FILE* out = fopen(g_report, "w");
  if (!out) return;
  fputs(g_trace, out);
  fclose(out);
}

// ---- the file calls ----

// Opening to write counts; reads are left alone. A folder is opened both to list it and to sync it
// (how a rename is made durable): that open does not count, the sync on it does.
static int OpenCounts(const char* path, int flags) {
  return Inside(path) && (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC));
}
static int OpenWatches(const char* path, int flags) {
  return Inside(path) && ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) || (flags & O_DIRECTORY));
}

static int Opened(int fd, const char* path, int watched) {
  if (fd < 0 || fd >= MAX_FDS) return fd;
  Lock();
  g_watchedFd[fd] = (unsigned char)watched;
  if (fd < NAMED_FDS) {
    size_t n = watched ? strlen(path) : 0;
    if (n >= FD_NAME) n = FD_NAME - 1;
    memcpy(g_fdName[fd], path, n);
    g_fdName[fd][n] = '\0';
  }
  Unlock();
  return fd;
}

#define OPEN_BODY(call, path)                                                                         \
  mode_t mode = 0;                                                                                    \
  if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {                                        \
    va_list args;                                                                                     \
    va_start(args, flags);                                                                            \
    mode = va_arg(args, mode_t);                                                                      \
    va_end(args);                                                                                     \
  }                                                                                                   \
  if (OpenCounts(path, flags) && Fault((flags & O_CREAT) ? "create" : "open", path, NULL)) return -1; \
  return Opened(call, path, OpenWatches(path, flags))

int open(const char* path, int flags, ...) {
  REAL(open);
  OPEN_BODY(real(path, flags, mode), path);
}
int open64(const char* path, int flags, ...) {
  REAL(open64);
  OPEN_BODY(real(path, flags, mode), path);
}
int openat(int dir, const char* path, int flags, ...) {
  REAL(openat);
  OPEN_BODY(real(dir, path, flags, mode), path);
}
int openat64(int dir, const char* path, int flags, ...) {
  REAL(openat64);
  OPEN_BODY(real(dir, path, flags, mode), path);
}
int creat(const char* path, mode_t mode) {
  REAL(creat);
  int counted = Inside(path);
  if (counted && Fault("create", path, NULL)) return -1;
  return Opened(real(path, mode), path, counted);
}

int close(int fd) {
  REAL(close);
  if (fd >= 0 && fd < MAX_FDS && g_watchedFd[fd]) {
    Lock();
    g_watchedFd[fd] = 0;
    if (fd < NAMED_FDS) g_fdName[fd][0] = '\0';
    Unlock();
  }
  return real(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
  REAL(write);
  if (WatchedFd(fd)) {
    char name[32];
    if (Fault("write", FdPath(fd, name, sizeof name), NULL)) return -1;
  }
  return real(fd, data, size);
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  REAL(pwrite);
  if (WatchedFd(fd)) {
    char name[32];
    if (Fault("write", FdPath(fd, name, sizeof name), NULL)) return -1;
  }
  return real(fd, data, size, at);
}
ssize_t writev(int fd, const struct iovec* parts, int count) {
  REAL(writev);
  if (WatchedFd(fd)) {
    char name[32];
    if (Fault("write", FdPath(fd, name, sizeof name), NULL)) return -1;
  }
  return real(fd, parts, count);
}

int fsync(int fd) {
  REAL(fsync);
  if (WatchedFd(fd)) {
    char name[32];
    if (Fault("fsync", FdPath(fd, name, sizeof name), NULL)) return -1;
  }
  return real(fd);
}
int fdatasync(int fd) {
  REAL(fdatasync);
  if (WatchedFd(fd)) {
    char name[32];
    if (Fault("fsync", FdPath(fd, name, sizeof name), NULL)) return -1;
  }
  return real(fd);
}

int link(const char* from, const char* to) {
  REAL(link);
  if ((Inside(from) || Inside(to)) && Fault("link", from, to)) return -1;
  return real(from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  REAL(linkat);
  if ((Inside(from) || Inside(to)) && Fault("link", from, to)) return -1;
  return real(fromDir, from, toDir, to, flags);
}

int rename(const char* from, const char* to) {
  REAL(rename);
  if ((Inside(from) || Inside(to)) && Fault("rename", from, to)) return -1;
  return real(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  REAL(renameat);
  if ((Inside(from) || Inside(to)) && Fault("rename", from, to)) return -1;
  return real(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  REAL(renameat2);
  if ((Inside(from) || Inside(to)) && Fault("rename", from, to)) return -1;
  return real(fromDir, from, toDir, to, flags);
}

int mkdir(const char* path, mode_t mode) {
  REAL(mkdir);
  if (Inside(path) && Fault("mkdir", path, NULL)) return -1;
  return real(path, mode);
}
int mkdirat(int dir, const char* path, mode_t mode) {
  REAL(mkdirat);
  if (Inside(path) && Fault("mkdir", path, NULL)) return -1;
  return real(dir, path, mode);
}
