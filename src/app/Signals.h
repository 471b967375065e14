#pragma once
// Ctrl-C (SIGINT) and SIGTERM for the runs without a window (the window's event loop hears them
// as a quit): the run ends after the frame it is in and quits as usual, so the preferences are
// written.
namespace lk::app {

void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();

}  // namespace lk::app
