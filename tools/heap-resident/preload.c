// Preloaded by tools/heap-resident: records every live malloc block with the module that asked for
// it and the innermost frames of the main executable on the way, and when the program calls
// mallinfo2 (korvane's --memory-report and the bare window do, once, at the moment they measure)
// writes how many bytes of the live blocks are resident (mincore), per call site, to
// $HEAP_RESIDENT_OUT. Free heap pages are left out on purpose: the allocator does not touch them.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <unwind.h>

extern void* __libc_malloc(size_t);
extern void __libc_free(void*);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

typedef struct {
  void* p;
  size_t n;
  uintptr_t caller, site;
  int own;  // asked for by the executable's code, directly or through libstdc++ (operator new)
} Entry;

#define CAPACITY (1u << 22)
#define TOMBSTONE ((void*)1)
static Entry* s_Table;
static size_t s_Filled;
static int s_Full;
static pthread_mutex_t s_Lock = PTHREAD_MUTEX_INITIALIZER;
static __thread int t_Busy;
static uintptr_t s_ExeLo, s_ExeHi, s_ExeBase;
static int s_Depth = 1;

static int FindExe(struct dl_phdr_info* info, size_t size, void* data) {
  (void)size, (void)data;
  if (info->dlpi_name[0] || s_ExeHi) return 0;
  for (int k = 0; k < info->dlpi_phnum; k++) {
    const ElfW(Phdr)* ph = &info->dlpi_phdr[k];
    if (ph->p_type != PT_LOAD || !(ph->p_flags & PF_X)) continue;
    s_ExeLo = info->dlpi_addr + ph->p_vaddr, s_ExeHi = s_ExeLo + ph->p_memsz, s_ExeBase = info->dlpi_addr;
  }
  return 0;
}

__attribute__((constructor)) static void Init(void) {
  dl_iterate_phdr(FindExe, 0);
  if (getenv("HEAP_RESIDENT_DEPTH")) s_Depth = atoi(getenv("HEAP_RESIDENT_DEPTH"));
  s_Table = mmap(0, CAPACITY * sizeof(Entry), PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (s_Table == MAP_FAILED) s_Table = 0;
}

typedef struct {
  int n;
  uintptr_t ip[48];
} Walk;
static _Unwind_Reason_Code Step(struct _Unwind_Context* c, void* a) {
  Walk* w = a;
  if (w->n >= 48) return _URC_END_OF_STACK;
  w->ip[w->n++] = _Unwind_GetIP(c);
  return _URC_NO_REASON;
}
static size_t SlotOf(void* p) {
  return (size_t)(((uintptr_t)p >> 4) * 0x9E3779B97F4A7C15ull >> 40) & (CAPACITY - 1);
}

static void Add(void* p, size_t n) {
  if (!p || t_Busy || !s_Table) return;
  t_Busy = 1;
  Walk w = {0};
  _Unwind_Backtrace(Step, &w);
  Dl_info self, di;
  dladdr((void*)Add, &self);
  int k = 0;  // this file's frames first, then the caller of malloc
  while (k < w.n && dladdr((void*)w.ip[k], &di) && di.dli_fbase == self.dli_fbase) k++;
  uintptr_t caller = k < w.n ? w.ip[k] : 0, site = 0;
  int first = k;
  while (first < w.n && dladdr((void*)w.ip[first], &di) && di.dli_fname && strstr(di.dli_fname, "libstdc++"))
    first++;
  int own = first < w.n && w.ip[first] >= s_ExeLo && w.ip[first] < s_ExeHi;
  for (int depth = s_Depth; k < w.n; k++)
    if (w.ip[k] >= s_ExeLo && w.ip[k] < s_ExeHi) {
      site = w.ip[k];
      if (--depth == 0) break;
    }
  pthread_mutex_lock(&s_Lock);
  if (s_Filled * 10 < CAPACITY * 7) {
    size_t i = SlotOf(p);
    while (s_Table[i].p && s_Table[i].p != TOMBSTONE) i = (i + 1) & (CAPACITY - 1);
    s_Filled += s_Table[i].p == 0;
    s_Table[i] = (Entry){p, n, caller, site, own};
  } else {
    s_Full = 1;
  }
  pthread_mutex_unlock(&s_Lock);
  t_Busy = 0;
}

static void Remove(void* p) {
  // Blocks freed while this thread records or writes were never recorded (nor can it wait on itself).
  if (!p || !s_Table || t_Busy) return;
  pthread_mutex_lock(&s_Lock);
  for (size_t i = SlotOf(p); s_Table[i].p; i = (i + 1) & (CAPACITY - 1))
    if (s_Table[i].p == p) {
      s_Table[i].p = TOMBSTONE;
      break;
    }
  pthread_mutex_unlock(&s_Lock);
}

void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  Add(p, n);
  return p;
}
void free(void* p) {
  Remove(p);
  __libc_free(p);
}
void* calloc(size_t a, size_t b) {
  void* p = __libc_calloc(a, b);
  Add(p, a * b);
  return p;
}
void* realloc(void* old, size_t n) {
  Remove(old);
  void* p = __libc_realloc(old, n);
  Add(p ? p : (n ? old : 0), p ? n : malloc_usable_size(old));
  return p;
}
void* memalign(size_t a, size_t n) {
  void* p = __libc_memalign(a, n);
  Add(p, n);
  return p;
}
void* aligned_alloc(size_t a, size_t n) {
  return memalign(a, n);
}
void* valloc(size_t n) {
  return memalign((size_t)sysconf(_SC_PAGESIZE), n);
}
int posix_memalign(void** out, size_t a, size_t n) {
  void* p = __libc_memalign(a, n);
  if (!p) return 12;
  Add(p, n);
  *out = p;
  return 0;
}

// Resident bytes of [a, a + n): whole pages the kernel holds, clipped to the block.
static size_t ResidentOf(uintptr_t a, size_t n) {
  static unsigned char vec[4096];
  size_t page = (size_t)sysconf(_SC_PAGESIZE), resident = 0;
  uintptr_t end = a + n;
  for (uintptr_t pg = a & ~(uintptr_t)(page - 1); pg < end;) {
    size_t pages = (end - pg + page - 1) / page;
    if (pages > sizeof vec) pages = sizeof vec;
    if (mincore((void*)pg, pages * page, vec) != 0) break;
    for (size_t k = 0; k < pages; k++) {
      if (!(vec[k] & 1)) continue;
      uintptr_t lo = pg + k * page, hi = lo + page;
      resident += (hi < end ? hi : end) - (lo > a ? lo : a);
    }
    pg += pages * page;
  }
  return resident;
}

static const char* ModuleOf(uintptr_t ip) {
  Dl_info di;
  if (!ip || !dladdr((void*)ip, &di) || !di.dli_fname) return "?";
  if ((uintptr_t)di.dli_fbase == s_ExeBase) return "(executable)";
  const char* slash = strrchr(di.dli_fname, '/');
  return slash ? slash + 1 : di.dli_fname;
}

struct mallinfo2 mallinfo2(void) {
  static int written;
  const char* out = getenv("HEAP_RESIDENT_OUT");
  if (!written && out && s_Table) {
    written = 1;
    t_Busy = 1;
    FILE* f = fopen(out, "w");
    pthread_mutex_lock(&s_Lock);
    if (f) {
      fprintf(f, "# resident live caller_module site_offset%s\n",
              s_Full ? " (table full: blocks left out)" : "");
      for (size_t i = 0; i < CAPACITY; i++) {
        Entry* e = &s_Table[i];
        if (!e->p || e->p == TOMBSTONE) continue;
        fprintf(f, "%zu %zu %d %s %lx\n", ResidentOf((uintptr_t)e->p, e->n), e->n, e->own,
                ModuleOf(e->caller), (unsigned long)(e->site ? e->site - s_ExeBase : 0));
      }
      fclose(f);
    }
    pthread_mutex_unlock(&s_Lock);
    t_Busy = 0;
  }
  struct mallinfo2 (*real)(void) = (struct mallinfo2(*)(void))dlsym(RTLD_NEXT, "mallinfo2");
  return real();
}
