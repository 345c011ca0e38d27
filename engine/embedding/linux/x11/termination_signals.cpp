#include "engine/embedding/linux/x11/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace ve {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

int g_pipe[2] = {-1, -1};
int g_users = 0;
bool g_installed[2] = {false, false};

void onSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a request: nothing is lost by dropping this one.
  ssize_t ignored = write(g_pipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

bool makePipe() {
  if (g_pipe[0] >= 0) return true;
  if (pipe(g_pipe) != 0) return false;
  for (int fd : g_pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);  // a program started from here (the URL opener) gets none
  }
  return true;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  if (g_users++ > 0 || !makePipe()) return;
  for (int i = 0; i < 2; ++i) {
    struct sigaction current {};
    sigaction(kSignals[i], nullptr, &current);
    if (current.sa_handler != SIG_DFL) continue;  // the program's own choice stands
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    g_installed[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

TerminationSignals::~TerminationSignals() {
  if (--g_users > 0) return;
  // Without a view to close, the signals end the program again.
  for (int i = 0; i < 2; ++i) {
    if (!g_installed[i]) continue;
    signal(kSignals[i], SIG_DFL);
    g_installed[i] = false;
  }
  take();
}

int TerminationSignals::fd() const { return g_pipe[0]; }

bool TerminationSignals::take() {
  if (g_pipe[0] < 0) return false;
  char buffer[16];
  bool any = false;
  while (read(g_pipe[0], buffer, sizeof buffer) > 0) any = true;
  return any;
}

}  // namespace ve
