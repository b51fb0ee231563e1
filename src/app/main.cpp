// The program entry: wires the application object to the modules it drives,
// runs it and returns its exit code. Static construction (registration.cpp)
// has already built every module in its order.
#include "blocks/ios/cios_output.h"
#include "blocks/snap/csnap_output.h"
#include "exec/cxeq_app.h"
#include "exec/main_window.h"
#include "exec/snap_participant.h"
#include "gfx/qsd.h"
#include "lesson/clpn.h"
#include "lesson/editor/lesson_editor_window.h"
#include "lesson/editor/lesson_snap_check.h"
#include "lib/lib_report.h"
#include "lib/sim_helpers.h"
#include "ndb/cndb.h"
#include "ndb/identity.h"
#include "platform/dynamic_library.h"
#include "snap/snap_file.h"
#include "windows/yrda/window/mouse_queue.h"

namespace {

// The participant names the snapshot module publishes, for the F12 dump.
std::vector<std::pair<std::string, std::string>> SnapshotParticipantNames() {
  std::vector<std::pair<std::string, std::string>> names;
  const CSNAPOutput* snap = ModuleData<kSlotCSNAP>();
  const SnapNamePair* pairs = snap ? CSNAPparticipantNames(snap->participantNames) : nullptr;
  if (!pairs) return names;
  for (int32_t i = 0; i < snap->participantCount; ++i) {
    names.emplace_back(pairs[i].className, pairs[i].instanceName);
  }
  return names;
}

// The instructor station's switches of the frame timer; off while the
// station is absent.
bool InstructorFastTime() {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  return ios && ios->fastTime;
}
bool InstructorExit() {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  return ios && ios->exitRequest;
}

}  // namespace

int main(int argc, char** argv) {
  // The support library shows its refusals in the main window's boxes and
  // keeps its row log below the program's folder.
  LIBsetReport(&XEQlibraryReport);
  SIMsetProgramFolder(PlatformExecutableFolder());
  AppCollaborators collaborators;
  collaborators.loadDriver = &QSDloadDriver;
  collaborators.unloadDriver = &QSDunloadDriver;
  collaborators.driverProblem = &QSDloadProblem;
  collaborators.participantNames = &SnapshotParticipantNames;
  collaborators.fastTime = &InstructorFastTime;
  collaborators.instructorExit = &InstructorExit;
  collaborators.lessonExit = &CLPNexitRequest;
  collaborators.lessonImmediateExit = &CLPNexitNow;
  collaborators.wheelZoom = &YRDAwheelZoom;
  CLPNeditorKey = &LessonEditorToggle;
  QLPE_SnapshotFileCheck = &SNAPloadWithReport;
  CLPNswitchDatabase = &NDBswitchDatabase;
  CLPNsameDatabase = &NDBsameIdent;
  XEQApp.SetCollaborators(collaborators);
  return XEQApp.WinMain(argc, argv);
}
