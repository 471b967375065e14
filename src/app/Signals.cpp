/*
 * Stores the last SIGINT or SIGTERM for StopSignal to return; the handler does no more, as little
 * else is allowed inside one.
 */
#include "app/Signals.h"

#include <csignal>

namespace lk::app {

namespace {
volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) {
    gStopSignal = signal;
}
}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
    return gStopSignal;
}

}  // namespace lk::app
