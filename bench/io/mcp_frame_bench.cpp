// One frame of the on-screen mode control panel after a change: the model
// turns the heading, speed and altitude by a count each and rewrites the
// windows, and the on-screen panel shows them on the bundled panel, open in
// its window, redrawing the digits that changed.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <string>

#include "bench_app.h"
#include "exec/cxeq.h"
#include "io/cio_mcp.h"
#include "io/cshwmcp.h"
#include "io/cspmcp.h"
#include "platform/dynamic_library.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/window/panel_window.h"

namespace {

void BM_McpChangeFrame(benchmark::State& state) {
  if (!BenchApp()) {
    state.SkipWithError("no display");
    return;
  }
  // The bundled panels, as the panel host opens them.
  const std::string folder = std::string(PlatformExecutableFolder()) + "/../data/panels";
  QWidget main;
  main.resize(1280, 1024);
  YRDASettings.SetFolder(folder.c_str());
  YRDA_STATE& s = YRDAstate();
  s.drawingMode = 2;
  s.clientCoordinates = 1;
  s.closeBoxesOff = 1;
  YRDAstartup();
  YRDAinstallWindowProc();
  YRDAinstallPlacementOps();
  YRDA_PANEL* top = YRDAload("panels.yrd", nullptr);
  if (!top) {
    state.SkipWithError("the bundled panels are not in the build's data folder");
    return;
  }
  YRDAsortPanels();
  const YRDA_LTRB rect{0, 0, 1280, 1024};
  YRDAinit(nullptr, &main, &rect);
  YRDA_PANEL* panel = YRDAfindPanel(top, kMcpPanelName);
  if (!panel || YRDAnew(panel, 20, 20, 0, 0) != 1) {
    state.SkipWithError("the panel did not open");
    return;
  }
  {
    CXEQ executive;
    CYRDCONT clients;
    CIO_MCP block("CIO_MCP@cioMCP");
    CSHWMCP model(&block, "CSHWMCP@cSHWMCP", CSHWMCPreadInputs, 1, 0);
    CSPMCP screen(&block, kMcpPanelName, 1, 0);
    CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0);
    int32_t turn = 1;
    for (auto _ : state) {
      block.headingCount = turn;
      block.speedCount = turn;
      block.altitudeCount = turn;
      turn = -turn;
      CSHWMCPreadInputs();
      model.Run(XEQ_RUN, 0.1);
      screen.Run(XEQ_RUN, 0.1);
    }
  }
  YRDAfreePanel(YRDAstate().topPanel);
  YRDAstate() = YRDAinitialState();
}

}  // namespace

BENCHMARK(BM_McpChangeFrame)->Unit(benchmark::kMicrosecond);
