// The client's entry point.
#include <csignal>
#include <cstdio>

#include "core/log.h"

int main(int argc, char** argv) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  orbisk::Log::Message("Orbisk started");
  int signal = 0;
  sigwait(&stop, &signal);
  orbisk::Log::Message("Orbisk stopped");
  return 0;
}
