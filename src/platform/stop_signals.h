#pragma once
// The requests to stop that reach the program from outside: SIGTERM (the
// system or a service manager) and SIGINT (Ctrl-C in the terminal). Caught,
// they are only noted; the program takes the note at its next frame and
// leaves the orderly way, so that the links put their hardware to rest.

// Catches both signals from now on.
void PlatformCatchStopSignals();
// True once for each time one of them came since the last call.
bool PlatformTakeStopSignal();
// True while one came that is not taken yet (the note stays): a box waiting
// for its answer gives way to it.
bool PlatformStopSignalPending();
