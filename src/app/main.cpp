// The program entry: wires the application object to the modules it drives,
// runs it and returns its exit code. Static construction (registration.cpp)
// has already built every module in its order.
#include "exec/cxeq_app.h"
#include "gfx/qsd.h"

int main(int argc, char** argv) {
  AppCollaborators collaborators;
  collaborators.loadDriver = &QSDloadDriver;
  collaborators.unloadDriver = &QSDunloadDriver;
  XEQApp.SetCollaborators(collaborators);
  return XEQApp.WinMain(argc, argv);
}
