// The program entry: starts the application object, runs the event loop and
// returns its exit code. Static construction (registration.cpp) has already
// built every module in its order.
#include "exec/cxeq_app.h"

int main(int argc, char** argv) { return XEQApp.WinMain(argc, argv); }
