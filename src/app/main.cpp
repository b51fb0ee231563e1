// The program entry: wires the application object to the modules it drives,
// runs it and returns its exit code. Static construction (registration.cpp)
// has already built every module in its order.
#include "exec/cxeq_app.h"
#include "exec/module_data_table.h"
#include "gfx/qsd.h"
#include "snap/csnap.h"

namespace {

// The participant names the snapshot module publishes, for the F12 dump.
std::vector<std::pair<std::string, std::string>> SnapshotParticipantNames() {
  std::vector<std::pair<std::string, std::string>> names;
  const CSNAP::Output* snap = ModuleData<CSNAP::Output>(kSlotCSNAP);
  if (!snap || !snap->participantNames) return names;
  for (int32_t i = 0; i < snap->participantCount; ++i) {
    names.emplace_back(snap->participantNames[i].className, snap->participantNames[i].instanceName);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  AppCollaborators collaborators;
  collaborators.loadDriver = &QSDloadDriver;
  collaborators.unloadDriver = &QSDunloadDriver;
  collaborators.participantNames = &SnapshotParticipantNames;
  XEQApp.SetCollaborators(collaborators);
  return XEQApp.WinMain(argc, argv);
}
