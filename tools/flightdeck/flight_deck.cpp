/*
 * Runs the whole trainer inside the calling process and works it from outside: an action writes a
 * panel's global I/O block, then runs frames so that the modules see it, and the answers are read
 * from the CDU's picture or from published blocks. Start has to succeed before Frame does
 * anything, and a failed frame ends the waits and key scripts too. The panel blocks,
 * configuration, message list and driver folder are process-wide, so two decks in one process
 * would share a cockpit. The sample preflight, LEGS reader and take-off setup are built on these
 * calls.
 */
#include "flight_deck.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "exec/config_file.h"
#include "exec/cxeq.h"
#include "exec/cxeq_app.h"
#include "exec/module_data_table.h"
#include "fms/csfmfmc.h"
#include "gfx/qsd.h"
#include "instructor.h"
#include "io/cio_cdu.h"
#include "io/cio_levers.h"
#include "io/cio_thr.h"
#include "io/cspcdu.h"
#include "ios/ios_names.h"

#include "blocks/sim/csnviru_output.h"
#include "mcp_settings.h"
#include "page_screen.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "sim/csnviru.h"

extern CIO_CDU cioCDU_L;
extern CIO_MCP cioMCP;
extern CIO_FLP cioFLP;
extern CIO_GEAR cioGEAR;
extern CIO_THR cioTHR;
extern CSPCDU cSPCDU_L;
extern CSFMFMC cSFMFMC1;

namespace flight {

namespace {

// Boxes raised in a frame are kept, answered as the box's default, and never
// wait for a person.
std::vector<std::string>* g_messages = nullptr;

// A null caption or text counts as empty, so an entry keeps the form "caption: text".
int KeepMessage(void*, const char* text, const char* caption, unsigned style) {
  if (g_messages) g_messages->push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  return PlatformDefaultAnswer(style);
}

// The driver loader is a plain function pointer that carries no deck, so Start leaves its root
// folder here for LoadDriver.
std::string g_driverFolder;

int LoadDriver(void* instance, void* window, int mode) {
  return QSDloadDriverFrom(instance, window, mode, g_driverFolder.c_str());
}

// Frames for the CDU's first page, and then for the FMC to take keys.
constexpr int kCduStartLimit = 600;
// At 0.1 s a frame this is 4 s of simulated time, after at most 60 s for the first page.
constexpr int kCduSettleFrames = 40;

// Frames a pilot's hand holds the A/T ARM switch for the thrust computer's
// hold to take it.
constexpr int kArmHoldFrames = 10;

// Frames the CDU's key model and the FMC need to take one key.
constexpr int kFramesPerKey = 2;
// Frames after the last key before the pilot reads the screen: a changed
// value may blank its line for a redraw first.
constexpr int kFramesToRead = 10;

}  // namespace

FlightDeck::FlightDeck(std::string buildRoot) : root_(std::move(buildRoot)) {}

// app_ exists even after a failed Init, so that case is shut down here too. The message sink goes
// last, to catch boxes raised on the way down, and only if the list is still this deck's.
FlightDeck::~FlightDeck() {
  if (app_) {
    app_->Shutdown();
    app_->ReleaseWindow();
    PlatformShutdownGui();
  }
  if (g_messages == &messages_) {
    PlatformSetMessageBoxSink(nullptr);
    g_messages = nullptr;
  }
}

bool FlightDeck::Start() {
  // The sink is in place before anything else, so boxes raised while starting end up in the error
  // text below.
  g_messages = &messages_;
  PlatformSetMessageBoxSink(&KeepMessage);
  g_driverFolder = root_;
  UserCfg = ConfigFile("user.cfg");
  OptionsDat = ConfigFile("options.dat");
  // The assignment above replaces the whole object, so the overrides can only go in after it; they
  // come before Init so that the program starts with them.
  for (const Option& o : options_) OptionsDat.SetValue(o.section.c_str(), o.key.c_str(), o.value.c_str());
  app_ = std::make_unique<CXEQApp>();
  AppCollaborators collaborators;
  collaborators.loadDriver = &LoadDriver;
  collaborators.unloadDriver = &QSDunloadDriver;
  app_->SetCollaborators(collaborators);
  app_->SetExecutableFolder(root_.c_str());
  char arg0[] = "tarven";
  char* argv[] = {arg0, nullptr};
  // A program that closed itself during Init counts as not started, even when Init returned true.
  if (!app_->Init(1, argv) || app_->Closed()) {
    error_ = "the trainer did not start";
    for (const std::string& m : messages_) error_ += "\n" + m;
    return false;
  }
  started_ = true;
  return true;
}

// Failure is final: failed_ is never reset, so later calls return false without a tick. The frame
// in which the program closed still counts in frames_.
bool FlightDeck::Frame() {
  if (!started_ || failed_) return false;
  app_->FrameTick();
  ++frames_;
  if (app_->Closed()) failed_ = true;
  return !failed_;
}

void FlightDeck::Key(int platformKey) {
  if (app_) app_->OnKeyDown(platformKey);
}

bool FlightDeck::Frames(int count) {
  for (int i = 0; i < count; ++i)
    if (!Frame()) return false;
  return true;
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of 3 means up to four tests around three frames.
bool FlightDeck::FramesUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    if (!Frame()) return false;
  }
  return done();
}

bool FlightDeck::AwaitCdu() {
  // The page counts as drawn once its title row has a character that is not blank.
  const auto drawn = [this] { return CduRow(0).find_first_not_of(' ') != std::string::npos; };
  return FramesUntil(drawn, kCduStartLimit) && Frames(kCduSettleFrames);
}

// The whole script is turned into codes before the first key goes down, so an unknown word leaves
// the CDU untouched.
bool FlightDeck::Keys(const std::string& script) {
  std::vector<int> codes;
  std::string problem;
  // The keys are named as the trainer's keyboard layout prints them.
  if (!KeyScriptCodes(script, cSFMFMC1.options.pageModeA, codes, problem)) {
    error_ = "keys \"" + script + "\": " + problem;
    return false;
  }
  for (int code : codes) {
    // The block holds a single code, so frames have to pass before the next key overwrites it. A
    // script of three keys takes 3 * 2 + 10 = 16 frames in all.
    cioCDU_L.keyCode = code;
    if (!Frames(kFramesPerKey)) return false;
  }
  return Frames(kFramesToRead);
}

// A row outside the screen gives an empty string; any other has the full width. Codes that are not
// printable ASCII become blanks, so the columns keep their places and callers can compare from
// column 0.
std::string FlightDeck::CduRow(int row) const {
  if (row < 0 || row >= kCduScreenRows) return {};
  std::string text(kCduScreenColumns, ' ');
  for (int c = 0; c < kCduScreenColumns; ++c) {
    const uint8_t ch = cSPCDU_L.screen.characters[row * kCduScreenColumns + c];
    text[c] = ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : ' ';
  }
  return text;
}

std::string FlightDeck::CduScreen() const {
  std::string text;
  for (int r = 0; r < kCduScreenRows; ++r) text += "|" + CduRow(r) + "|\n";
  return text;
}

std::string FlightDeck::Scratchpad() const {
  std::string row = CduRow(kCduScreenRows - 1);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

bool FlightDeck::ExecLit() const { return cSPCDU_L.screen.lampExec != 0; }

// The pointer to member selects the byte, so one method serves the panel's different buttons.
void FlightDeck::Press(uint8_t CioMcpFields::*button) {
  cioMCP.*button = 1;
  Frame();
}

void FlightDeck::PressCommand(int which) {
  cioMCP.cmdButton[which == 0 ? 0 : 1] = 1;
  Frame();
}

void FlightDeck::FlightDirectors(bool on) {
  cioMCP.fdLeftSwitch = cioMCP.fdRightSwitch = on ? 1 : 0;
  Frame();
}

// Switching off takes one frame. Switching on takes one and then up to ten more, ending as soon as
// atArmHold is set.
void FlightDeck::AutothrottleArm(bool on) {
  cioMCP.atArmSwitch = on ? 1 : 0;
  Frame();
  // The hand holds the switch in ARM until the thrust computer's hold
  // takes it, as long as a pilot would; the panel drops an unheld switch.
  for (int i = 0; on && i < kArmHoldFrames && cioMCP.atArmHold == 0; ++i) {
    cioMCP.atArmSwitch = 1;
    Frame();
  }
}

void FlightDeck::TurnAltitude(int detents) {
  // The block carries the knob's count, not the selected value, so the detents are added to what
  // is there. They all arrive in one frame; a gradual spin takes repeated calls.
  cioMCP.altitudeCount = KnobCountPlus(cioMCP.altitudeCount, detents);
  Frame();
}

void FlightDeck::TurnSpeed(int detents) {
  cioMCP.speedCount = KnobCountPlus(cioMCP.speedCount, detents);
  Frame();
}

void FlightDeck::TurnHeading(int detents) {
  cioMCP.headingCount = KnobCountPlus(cioMCP.headingCount, detents);
  Frame();
}

std::string FlightDeck::McpAltitudeWindow() const {
  // The window is a fixed-length field, so its length is given instead of relying on a NUL.
  return std::string(cioMCP.altitudeWindow, kMcpAltitudeWindowChars);
}

std::string FlightDeck::McpSpeedWindow() const {
  return std::string(cioMCP.speedWindow, kMcpSpeedWindowChars);
}

// Degrees without a detent leave the lever alone and run no frame.
void FlightDeck::Flaps(int degrees) {
  const int32_t detent = FlapDetentOf(degrees);
  if (detent < 0) return;
  // A pilot moves the lever a detent at a time.
  while (cioFLP.leverDetent != detent) {
    cioFLP.leverDetent += cioFLP.leverDetent < detent ? 1 : -1;
    Frame();
  }
}

void FlightDeck::Gear(int lever) {
  cioGEAR.lever = lever;
  Frame();
}

void FlightDeck::Thrust(double percent) {
  // The override is on before the levers are set and stays on for the frame that reads them; the
  // second frame shows the program the levers let go.
  cioTHR.manualOverride[0] = cioTHR.manualOverride[1] = 1;
  cioTHR.SetLeverPercent(percent, 0);
  cioTHR.SetLeverPercent(percent, 1);
  Frame();
  cioTHR.manualOverride[0] = cioTHR.manualOverride[1] = 0;
  Frame();
}

void FlightDeck::ToGa() { ClickHotspot(*this, kIosToolbarPanel, kIosTogaHotspot); }

// Order matters, as each step types onto the screen the one before it left. The expected text
// starts at column 0, so its leading blanks are part of the check.
const std::vector<PreflightStep>& SamplePreflight() {
  static const std::vector<PreflightStep> steps = {
      {"INIT-REF 6L 2L", 0, "      POS INIT"},
      {"LSXA 2L", 4, "LSXA  N47'27.9 E008'33.0"},
      {"CLR N4727.2E00833.8 4R", 8, "      N47'27.2 E008'33.8"},
      {"6R XAXB01 2L", 8, "ARVO1A.ARVOS       ARVOS"},
      {"6R EXEC", 0, " ACT   RTE 1"},
      {"F3 1L", 0, " LSXA DEPARTURES"},
      {"2R EXEC", 4, "             <ACT>    32"},
      {"F3 2R", 0, " LSXB ARRIVALS"},
      {"1L 1R EXEC", 2, "TENO1B <ACT> <ACT> ILS34"},
      {"INIT-REF 6L 3L 97.3 3L 5.4 4L 80 5L FL350 1R", 2, "117.3              FL350"},
      {"EXEC", 0, "     ACT PERF INIT"},
      {"LEGS TABIR 4L", 8, "TABIR"},
      {"EXEC", 0, "ACT RTE 1 LEGS"},
      {"INIT-REF 6L 3L 6R 15 1L", 0, "      TAKEOFF REF"},
      {"140 1R 145 2R 150 3R", 6, "22K   90.8/90.8      150"},
  };
  return steps;
}

std::string KeySamplePreflight(FlightDeck& deck) {
  for (const PreflightStep& s : SamplePreflight()) {
    if (!deck.Keys(s.keys)) return deck.Error();
    const std::string row = deck.CduRow(s.row);
    // Only the length of the expected text is compared: "TABIR" passes whatever follows it on the
    // row.
    if (row.compare(0, std::string(s.shows).size(), s.shows) != 0)
      return std::string("after \"") + s.keys + "\" row " + std::to_string(s.row) + " is not \"" + s.shows +
             "\":\n" + deck.CduScreen();
  }
  return {};
}

std::string StartAligned(FlightDeck& deck) {
  if (!deck.Start()) return deck.Error();
  if (!deck.AwaitCdu()) return "the CDU never took keys:\n" + deck.CduScreen();
  const std::string keyed = KeySamplePreflight(deck);
  if (!keyed.empty()) return keyed;
  // A unit whose block is not there counts as not aligned.
  const auto aligned = [] {
    const CSNVIRUOutput* a = ModuleData<kSlotCSNVIRU1>();
    const CSNVIRUOutput* b = ModuleData<kSlotCSNVIRU2>();
    return a && b && a->alignState == CSNVIRU::kNavigating && b->alignState == CSNVIRU::kNavigating;
  };
  // 900 s at 0.1 s a frame gives a limit of 9000 frames.
  if (!deck.FramesUntil(aligned, static_cast<int>(kAlignLimitSeconds / kFrameSeconds)))
    return "the inertial units did not align";
  return {};
}

namespace {

// The page number and count of a LEGS page's title ("ACT RTE 1 LEGS  1/3").
bool LegsPageOf(const std::string& title, int& page, int& pages) {
  const size_t slash = title.rfind('/');
  if (slash == std::string::npos || title.find("LEGS") == std::string::npos) return false;
  // For "LEGS  1/3" the text from here is "1/3", where atoi stops at the slash and reads 1; the
  // count after the slash is 3.
  const size_t start = title.find_last_of(' ', slash) + 1;
  page = std::atoi(title.c_str() + start);
  pages = std::atoi(title.c_str() + slash + 1);
  // atoi gives 0 for text that is no number, so such a title is refused.
  return page > 0 && pages > 0;
}

// The distance of a leg's course line (" 203'     16NM"); -1 without one.
double LegsDistanceOf(const std::string& line) {
  const size_t nm = line.find("NM");
  if (nm == std::string::npos) return -1;
  // In " 203'     16NM" the last blank before NM precedes the 16, so the course is left out.
  const size_t start = line.find_last_of(' ', nm) + 1;
  return std::atof(line.substr(start, nm - start).c_str());
}

}  // namespace

// "250/ 9960" gives 9960, and " .780/FL350" gives 350 * 100 = 35000.
double LegsAltitude(const std::string& speedAltitude) {
  const size_t slash = speedAltitude.find('/');
  if (slash == std::string::npos) return -1;
  const size_t start = speedAltitude.find_first_not_of(' ', slash + 1);
  if (start == std::string::npos) return -1;
  if (speedAltitude.compare(start, 2, "FL") == 0) return std::atof(speedAltitude.c_str() + start + 2) * 100;
  // atof would turn dashes into 0, which would pass for an altitude, so a field that does not
  // start with a digit is refused first.
  if (speedAltitude[start] < '0' || speedAltitude[start] > '9') return -1;
  return std::atof(speedAltitude.c_str() + start);
}

std::vector<LegsLine> LegsShown(const FlightDeck& deck) {
  std::vector<LegsLine> legs;
  int page = 0, pages = 0;
  if (!LegsPageOf(deck.CduRow(0), page, pages)) return legs;
  // Five legs a page: the course line above the fix line.
  for (int row = 2; row <= 10; row += 2) {
    const std::string fixLine = deck.CduRow(row);
    const std::string fix = fixLine.substr(0, fixLine.find(' '));
    // A row that starts with a blank has no fix; it is skipped, and the rows below are still read.
    if (fix.empty()) continue;
    if (fix == "END") break;
    const size_t gap = fixLine.find_first_not_of(' ', fixLine.find(' '));
    // The altitude's first character, after the slash: its size tells a
    // prediction from a constraint.
    const size_t slash = gap == std::string::npos ? gap : fixLine.find('/', gap);
    // npos is handed from one search to the next, so a row without a right field or a slash ends
    // up as not predicted.
    const size_t altitude = slash == std::string::npos ? slash : fixLine.find_first_not_of(' ', slash + 1);
    const bool predicted =
        altitude != std::string::npos &&
        (cSPCDU_L.screen.attributes[row * kCduScreenColumns + altitude] & kCduAttrLarge) == 0;
    legs.push_back({fix, LegsDistanceOf(deck.CduRow(row - 1)),
                    gap == std::string::npos ? std::string() : fixLine.substr(gap), predicted});
  }
  return legs;
}

std::vector<LegsLine> ReadLegs(FlightDeck& deck) {
  std::vector<LegsLine> legs;
  if (!deck.Keys("LEGS")) return legs;
  int page = 0, pages = 0;
  while (LegsPageOf(deck.CduRow(0), page, pages)) {
    for (LegsLine& l : LegsShown(deck)) legs.push_back(std::move(l));
    // LegsShown stops at END without reporting it, so the rows are searched again here to keep
    // from paging past the route's end.
    for (int row = 2; row <= 10; row += 2) {
      const std::string fixLine = deck.CduRow(row);
      if (fixLine.substr(0, fixLine.find(' ')) == "END") return legs;
    }
    if (page >= pages || !deck.Keys("NEXT-PAGE")) break;
  }
  return legs;
}

void SetUpForTakeoff(FlightDeck& deck, const std::function<void(const std::string& step)>& after) {
  // Frames for a step's effect to reach every published block.
  constexpr int kSettleFrames = 5;
  // The callback runs only after the settling frames, so it sees the step's effect and not the
  // state before it.
  const auto settled = [&](const char* step) {
    deck.Frames(kSettleFrames);
    if (after) after(step);
  };
  deck.FlightDirectors(true);
  settled("F/D ON");
  deck.AutothrottleArm(true);
  settled("A/T ARM");
  deck.Flaps(5);
  deck.Frames(50);
  settled("FLAPS 5");
  // The take-off guidance flies the selected speed: V2 as keyed.
  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  const int32_t v2 = fmc ? fmc->v2Entry : -999;  // the block is packed
  // Without the block or a keyed V2 the speed stays as it is, and the step is still reported.
  if (v2 > 0) SetSpeed(deck, v2);
  settled("SPEED V2");
  SetAltitude(deck, kTakeoffClearance);
  settled("ALT");
  // LNAV and VNAV pressed on the runway arm for the climb-out.
  deck.Press(&CioMcpFields::lnavButton);
  settled("LNAV");
  deck.Press(&CioMcpFields::vnavButton);
  settled("VNAV");
  deck.ToGa();
  settled("TO/GA");
}

// The search is bounded by size, so a field filled to the end without a NUL gives all its
// characters.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The span looks into the published block and is no copy: entries that must outlast the next frame
// have to be copied.
std::span<const FmcMapRouteEntry> ActiveRouteImage() {
  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  if (!fmc) return {};
  // A negative count becomes 0 and so an empty span.
  const int count = std::clamp<int>(fmc->routeImageCounts[0], 0, kFmcMapRouteEntries);
  return {fmc->routeImages[0], static_cast<size_t>(count)};
}

}  // namespace flight
