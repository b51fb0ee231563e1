// One frame of the instructor station: the guidance, the quick panel, every
// binding mirrored onto its hotspot (the guidance button flashing and its
// look changing every frame) and the publish step of the whole block.
#include <benchmark/benchmark.h>

#include <memory>

#include "exec/config_file.h"
#include "ios/ios_station.h"

namespace {

// Panels that take every call and do nothing: the station's own work.
class QuietPanels final : public IosPanelPort {
 public:
  // Counting is the only work here, which keeps the cost of real panels out of the measured time.
  void HotspotCommand(const char*, int32_t, int32_t, int32_t) override { ++calls; }
  void HotspotHide(const char*, bool) override { ++calls; }
  bool PanelShown(const char*) override { return false; }
  bool OpenCentred(const char*, int, int, int, int) override { return false; }
  bool OpenAt(const char*, int, int, int, int) override { return false; }
  void Close(const char*) override {}
  void SetModal(const char*, bool) override {}
  bool HotspotScreenRect(const char*, const char*, int[4]) override { return false; }
  bool CursorOver(const char*) override { return false; }
  void SetHotspotState(const char*, const char*, int32_t, int32_t) override { ++calls; }
  void SetHotspotTooltip(const char*, const char*, const char*) override {}
  void HotspotEnable(const char*, const char*, bool) override {}
  void SetText(const char*, const char*, const char*) override {}
  void ListClear(const char*, const char*) override {}
  void ListAdd(const char*, const char*, const char*) override {}
  void ListSelect(const char*, const char*, const char*) override {}
  bool ListSelection(const char*, const char*, std::string*) override { return false; }
  bool TakeDoubleClick(const char*, const char*) override { return false; }
  bool NavigatorShown() override { return false; }
  void ShowNavigator(bool) override {}
  // Answers at once with OK, so a question from the station cannot stop the run to wait for a
  // user.
  int MessageBox(const char*, const char*, unsigned) override { return kIosAnswerOk; }
  bool PanelExists(const char*) override { return false; }
  bool PanelSize(const char*, int*, int*) override { return false; }
  bool PanelScreenRect(const char*, int[4]) override { return false; }
  void ClearTexts(const char*) override {}
  void FocusPanel(const char*) override {}
  std::vector<std::string> EditFields(const char*) override { return {}; }
  std::string EditText(const char*, const char*, size_t) override { return {}; }
  void SetEditText(const char*, const char*, const char*) override {}
  bool EditFocused(const char*, const char*) override { return false; }
  void ClearEditFocus(const char*, const char*) override {}
  void FocusEdit(const char*, const char*, bool) override {}
  bool TakeEditEnter(const char*, const char*) override { return false; }
  void ShowEdit(const char*, const char*, bool) override {}
  void EnableEdit(const char*, const char*, bool) override {}
  void SendEditKey(const char*, const char*, int32_t) override {}
  void UndoEdit(const char*, const char*) override {}
  bool FileExists(const std::string&, const std::string&) override { return false; }
  // Raised by HotspotCommand, HotspotHide and SetHotspotState only. Tooltip and enable calls also
  // name a hotspot but are left out, so the reported figure is not the total traffic through the
  // port.
  long calls = 0;
};

void BM_IosStationFrame(benchmark::State& state) {
  // Declared before the station, which is built on a reference to it, so that it is destroyed
  // after the station.
  auto block = std::make_unique<CIOSOutput>();
  IosStation station(*block);
  ConfigFile options("options.dat");
  // The settings are parsed from text in memory, so their values do not depend on an options file
  // on the machine.
  options.Parse("[INITIAL]\nINITIAL_ZERO_FUEL_WEIGHT = 60000\nINITIAL_FUEL = 20000\n");
  station.LoadSettings(options, {});
  QuietPanels panels;
  station.Init(panels);
  // In the take-off step the guidance button flashes; every switch is on.
  station.in.engineFlag = station.in.envStateFlag = 1;
  station.pageMode = 3;
  station.freezeControl.SetState(1);
  station.fastTimeControl.SetState(1);
  int32_t look = 0;
  for (auto _ : state) {
    station.guidanceControl.displayValue = look;
    // Alternates 0, 3, 0, 3, and the value is stored before Frame() runs. Each frame therefore
    // sees a look different from the last one; a constant value would leave out the cost of a
    // change.
    look = look ? 0 : 3;
    station.Frame(panels, 0.1);
    benchmark::DoNotOptimize(block->aeroCommandA);
  }
  // kAvgIterations divides the total by the number of iterations: 200,000 calls over 1,000 frames
  // would show as 200. Counted calls made during Init() are in the total as well, so they weigh
  // more in a short run.
  state.counters["hotspot calls"] =
      benchmark::Counter(static_cast<double>(panels.calls), benchmark::Counter::kAvgIterations);
}
// The station's frame is to stay under 50 microseconds.
BENCHMARK(BM_IosStationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
