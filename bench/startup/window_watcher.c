/* Starts a program and watches its window from outside, as a separate X client, to time what a
 * user sees: when the window is mapped and fully painted, how much processor time the program
 * had used by then, and its peak memory; then how much processor time each resize costs
 * (growing and shrinking), and what the idle program costs with the mouse resting over its
 * window (processor time and voluntary context switches over all its threads, from /proc). Last it asks the window to close as a
 * window manager would and reports the exit code.
 *
 * "Fully painted" is the last change of the window's contents (XDamage) after which nothing
 * changes for the quiet period, or the mapping when that comes later: until then the user sees
 * an incomplete window.
 *
 * Usage: window_watcher [options] -- PROGRAM [ARGS...]
 *   --title T          the window to watch is the top-level window mapped with this name
 *   --quiet-ms N       the quiet period that ends a paint (default 400)
 *   --resize-steps N   resizes growing, then as many shrinking (default 0)
 *   --resize-by DX,DY  each resize's change in pixels (default 32,18)
 *   --idle-s S         watch the idle program for S seconds (default 0)
 *   --timeout-s S      give up waiting for the window after S seconds (default 30)
 *   --trace            write each change of the window's contents to stderr
 * Prints key=value lines; times in milliseconds from the moment before the program started. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static Display* display;
static int damageEventBase;
static pid_t child;
static int64_t startNs;
static int childExited;
static int childStatus;
static struct rusage childUsage;

static int64_t nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static double sinceStartMs(int64_t ns) { return (double)(ns - startNs) / 1e6; }

/* Sums a per-thread figure over /proc/PID/task/: the first number of each thread's schedstat
 * (nanoseconds on a processor), or the named line of its status. */
static int64_t sumOverThreads(const char* file, const char* key, int* threads) {
  char path[128];
  snprintf(path, sizeof path, "/proc/%d/task", (int)child);
  DIR* dir = opendir(path);
  if (!dir) return -1;
  int64_t total = 0;
  int count = 0;
  struct dirent* entry;
  while ((entry = readdir(dir))) {
    if (entry->d_name[0] == '.') continue;
    char name[512];
    snprintf(name, sizeof name, "%s/%s/%s", path, entry->d_name, file);
    FILE* f = fopen(name, "r");
    if (!f) continue;
    char line[256];
    while (fgets(line, sizeof line, f)) {
      if (!key) {
        total += strtoll(line, NULL, 10);
        break;
      }
      size_t n = strlen(key);
      if (strncmp(line, key, n) == 0 && line[n] == ':') {
        total += strtoll(line + n + 1, NULL, 10);
        break;
      }
    }
    fclose(f);
    ++count;
  }
  closedir(dir);
  if (threads) *threads = count;
  return total;
}

static int64_t processorNs(void) { return sumOverThreads("schedstat", NULL, NULL); }

static long peakResidentKiB(void) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", (int)child);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
  }
  fclose(f);
  return kib;
}

static int checkChild(void) {
  if (childExited) return 1;
  int status;
  pid_t r = wait4(child, &status, WNOHANG, &childUsage);
  if (r == child) {
    childExited = 1;
    childStatus = status;
  }
  return childExited;
}

static int ignoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;  // windows come and go while we look at them
}

static int windowHasTitle(Window w, const char* title) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom names[2] = {netName, XA_WM_NAME};
  for (int i = 0; i < 2; ++i) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, w, names[i], 0, 1024, False, i == 0 ? utf8 : AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      int same = format == 8 && strlen(title) == count && memcmp(data, title, count) == 0;
      XFree(data);
      if (same) return 1;
    }
  }
  return 0;
}

/* Waits for X events until `deadlineNs`; returns 1 when an event is queued, 0 at the deadline. */
static int waitForEvent(int64_t deadlineNs) {
  while (!XPending(display)) {
    int64_t left = deadlineNs - nowNs();
    if (left <= 0) return 0;
    struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
    int ms = (int)((left + 999999) / 1000000);
    if (ms > 100) ms = 100;  // also notice the program ending
    poll(&p, 1, ms);
    if (checkChild()) return XPending(display) ? 1 : 0;
  }
  return 1;
}

typedef struct {
  int64_t lastDamageNs;   /* last change of the watched window's contents */
  int64_t processorNs;    /* the program's processor time at that change */
  int64_t mappedNs;
  int64_t processorAtMapNs;
  int damages;
  int configured;         /* a ConfigureNotify with the requested size arrived */
  int width, height;
} WindowState;

static Window target;
static WindowState state;
static int traceDamage;

static void handleEvent(XEvent* e, const char* title) {
  if (e->type == CreateNotify) {
    XDamageCreate(display, e->xcreatewindow.window, XDamageReportRawRectangles);
    XSelectInput(display, e->xcreatewindow.window, StructureNotifyMask);
  } else if (e->type == MapNotify && e->xmap.event == DefaultRootWindow(display)) {
    if (!target && (!title || windowHasTitle(e->xmap.window, title))) {
      target = e->xmap.window;
      state.mappedNs = nowNs();
      if (traceDamage) fprintf(stderr, "mapped at %.3f ms\n", sinceStartMs(state.mappedNs));
      state.processorAtMapNs = processorNs();
      XWindowAttributes a;
      if (XGetWindowAttributes(display, target, &a)) {
        state.width = a.width;
        state.height = a.height;
      }
    }
  } else if (e->type == ConfigureNotify && target && e->xconfigure.window == target) {
    state.width = e->xconfigure.width;
    state.height = e->xconfigure.height;
    state.configured = 1;
  } else if (e->type == damageEventBase + XDamageNotify) {
    XDamageNotifyEvent* d = (XDamageNotifyEvent*)e;
    if (target && d->drawable == target) {
      state.lastDamageNs = nowNs();
      state.processorNs = processorNs();
      ++state.damages;
      if (traceDamage) {
        fprintf(stderr, "damage at %.3f ms, processor %.3f ms: %dx%d+%d+%d\n", sinceStartMs(state.lastDamageNs),
                (double)state.processorNs / 1e6, d->area.width, d->area.height, d->area.x, d->area.y);
      }
    }
  }
}

/* Handles events until the watched window has been quiet for `quietMs` after at least one
 * change since `sinceNs` (or, with `needDamage` 0, just for `quietMs`). 0 on time-out. */
static int waitUntilQuiet(int64_t sinceNs, int quietMs, int needDamage, int64_t deadlineNs, const char* title) {
  for (;;) {
    int changed = target && state.lastDamageNs > sinceNs;
    int64_t quietFrom = changed ? state.lastDamageNs : sinceNs;
    if (target && state.mappedNs > quietFrom) quietFrom = state.mappedNs;
    int64_t quietEnd = quietFrom + (int64_t)quietMs * 1000000;
    if ((changed || !needDamage) && target && nowNs() >= quietEnd) return 1;
    int64_t until = (changed || !needDamage) && target ? quietEnd : deadlineNs;
    if (until > deadlineNs) until = deadlineNs;
    if (!waitForEvent(until)) {
      if (nowNs() >= deadlineNs) return 0;
      if (checkChild()) return 0;
      continue;
    }
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      handleEvent(&e, title);
    }
  }
}

/* The share of dark pixels in the window: a painted title shows as some. */
static double darkFraction(void) {
  XImage* image = XGetImage(display, target, 0, 0, (unsigned)state.width, (unsigned)state.height, AllPlanes, ZPixmap);
  if (!image) return -1;
  long dark = 0;
  for (int y = 0; y < state.height; ++y) {
    for (int x = 0; x < state.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (r * 299 + g * 587 + b * 114 < 128000) ++dark;
    }
  }
  XDestroyImage(image);
  return (double)dark / ((double)state.width * state.height);
}

static int resizeOnce(int w, int h, int quietMs, double* processorMs) {
  XSync(display, False);
  while (XPending(display)) {
    XEvent e;
    XNextEvent(display, &e);
    handleEvent(&e, NULL);
  }
  int64_t before = processorNs();
  int64_t since = nowNs();
  state.configured = 0;
  XResizeWindow(display, target, (unsigned)w, (unsigned)h);
  XFlush(display);
  if (!waitUntilQuiet(since, quietMs, 1, since + 10LL * 1000000000, NULL)) return 0;
  *processorMs = (double)(processorNs() - before) / 1e6;
  return state.width == w && state.height == h;
}

static void printList(const char* key, const double* values, int n) {
  printf("%s=", key);
  for (int i = 0; i < n; ++i) printf("%s%.3f", i ? "," : "", values[i]);
  printf("\n");
}

static void closeWindowAndWait(void) {
  if (target && !checkChild()) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &e);
    XFlush(display);
  }
  int64_t deadline = nowNs() + 10LL * 1000000000;
  while (!checkChild() && nowNs() < deadline) usleep(2000);
  if (!checkChild()) {
    kill(child, SIGKILL);
    waitpid(child, &childStatus, 0);
    childExited = 1;
    printf("killed=1\n");
  }
  if (WIFEXITED(childStatus)) {
    printf("exit_code=%d\n", WEXITSTATUS(childStatus));
  } else {
    printf("exit_signal=%d\n", WTERMSIG(childStatus));
  }
}

int main(int argc, char** argv) {
  const char* title = NULL;
  int quietMs = 400, steps = 0, dx = 32, dy = 18;
  double idleS = 0, timeoutS = 30;
  int i = 1;
  for (; i < argc; ++i) {
    if (!strcmp(argv[i], "--")) {
      ++i;
      break;
    }
    if (!strcmp(argv[i], "--trace")) {
      traceDamage = 1;
      continue;
    }
    if (i + 1 >= argc) break;
    if (!strcmp(argv[i], "--title")) title = argv[++i];
    else if (!strcmp(argv[i], "--quiet-ms")) quietMs = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--resize-steps")) steps = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--resize-by")) sscanf(argv[++i], "%d,%d", &dx, &dy);
    else if (!strcmp(argv[i], "--idle-s")) idleS = atof(argv[++i]);
    else if (!strcmp(argv[i], "--timeout-s")) timeoutS = atof(argv[++i]);
    else {
      fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (i >= argc) {
    fprintf(stderr, "usage: %s [options] -- PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  /* A display that just saw a client go may refuse the next one for a moment. */
  for (int attempt = 0; attempt < 50 && !(display = XOpenDisplay(NULL)); ++attempt) usleep(20000);
  int errorBase;
  if (!display || !XDamageQueryExtension(display, &damageEventBase, &errorBase)) {
    fprintf(stderr, "needs an X display with the damage extension\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  startNs = nowNs();
  child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[i], argv + i);
    _exit(127);
  }
  int64_t deadline = startNs + (int64_t)(timeoutS * 1e9);
  if (!waitUntilQuiet(startNs, quietMs, 1, deadline, title)) {
    printf("error=no window painted\n");
    closeWindowAndWait();
    return 1;
  }
  int64_t paintedNs = state.lastDamageNs > state.mappedNs ? state.lastDamageNs : state.mappedNs;
  int64_t paintedProcessorNs = state.lastDamageNs > state.mappedNs ? state.processorNs : state.processorAtMapNs;
  printf("mapped_ms=%.3f\n", sinceStartMs(state.mappedNs));
  printf("painted_ms=%.3f\n", sinceStartMs(paintedNs));
  printf("painted_processor_ms=%.3f\n", (double)paintedProcessorNs / 1e6);
  printf("damage_events=%d\n", state.damages);
  printf("peak_kib=%ld\n", peakResidentKiB());
  printf("size=%dx%d\n", state.width, state.height);
  printf("dark_fraction=%.4f\n", darkFraction());
  fflush(stdout);

  if (steps > 0) {
    int w0 = state.width, h0 = state.height;
    double* grow = calloc((size_t)steps, sizeof(double));
    double* shrink = calloc((size_t)steps, sizeof(double));
    int ok = 1;
    for (int s = 1; s <= steps && ok; ++s) ok = resizeOnce(w0 + s * dx, h0 + s * dy, 150, &grow[s - 1]);
    for (int s = steps - 1; s >= 0 && ok; --s) ok = resizeOnce(w0 + s * dx, h0 + s * dy, 150, &shrink[steps - 1 - s]);
    if (ok) {
      printList("grow_processor_ms", grow, steps);
      printList("shrink_processor_ms", shrink, steps);
    } else {
      printf("error=a resize was not repainted\n");
    }
    free(grow);
    free(shrink);
    fflush(stdout);
  }

  if (idleS > 0) {
    /* Idle as a user leaves it: the mouse resting over the window. What the move into the
     * window sets off has a moment to finish first. */
    XWarpPointer(display, None, target, 0, 0, 0, 0, state.width / 2, state.height / 2);
    XFlush(display);
    int64_t settled = nowNs() + 2000000000LL;
    while (nowNs() < settled && !checkChild()) {
      if (waitForEvent(settled)) {
        XEvent e;
        XNextEvent(display, &e);
        handleEvent(&e, NULL);
      }
    }
    int threads = 0;
    int64_t cpu0 = processorNs();
    int64_t switches0 = sumOverThreads("status", "voluntary_ctxt_switches", &threads);
    int64_t nonvoluntary0 = sumOverThreads("status", "nonvoluntary_ctxt_switches", NULL);
    int64_t until = nowNs() + (int64_t)(idleS * 1e9);
    /* The watcher sleeps too: it only handles events, which an idle window does not cause. */
    while (nowNs() < until && !checkChild()) {
      if (waitForEvent(until)) {
        XEvent e;
        XNextEvent(display, &e);
        handleEvent(&e, NULL);
      }
    }
    int threadsAfter = 0;
    printf("idle_processor_ms=%.3f\n", (double)(processorNs() - cpu0) / 1e6);
    printf("idle_voluntary_switches=%lld\n",
           (long long)(sumOverThreads("status", "voluntary_ctxt_switches", &threadsAfter) - switches0));
    printf("idle_involuntary_switches=%lld\n",
           (long long)(sumOverThreads("status", "nonvoluntary_ctxt_switches", NULL) - nonvoluntary0));
    printf("threads=%d\n", threadsAfter > threads ? threadsAfter : threads);
    fflush(stdout);
  }
  closeWindowAndWait();
  return 0;
}
