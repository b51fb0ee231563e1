#pragma once
// The whole trainer on the build tree's user.cfg and bundled data, run frame
// by frame as fast as the machine goes, and a pilot who works it only
// through the cockpit panels' I/O blocks: CDU keys, MCP buttons, switches and
// knobs, the flap, gear and thrust levers. What the pilot sees is read from
// published blocks and from the on-screen CDU's picture.
//
// The test, the trace tool and the benchmark share it, and the sample flight
// LSXA - LSXB below.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "blocks/fms/fmc_output.h"
#include "io/cio_mcp.h"

class CXEQApp;

namespace flight {

// 100 ms of simulated time per frame, as the program's frame timer.
constexpr double kFrameSeconds = 0.1;

class FlightDeck {
 public:
  // The folder holding the program's user.cfg, data set and drivers.
  explicit FlightDeck(std::string buildRoot);
  ~FlightDeck();
  FlightDeck(const FlightDeck&) = delete;
  FlightDeck& operator=(const FlightDeck&) = delete;

  // Starts the program (configuration, main window, graphics, every
  // module's initialisation); false, with the reason in Error(), when it
  // does not start.
  bool Start();
  const std::string& Error() const { return error_; }
  // A value of "options.dat" for this run, in place of the file's (set
  // before Start).
  void SetOption(const std::string& section, const std::string& key, const std::string& value) {
    options_.push_back({section, key, value});
  }

  // One frame of every module; false once a frame failed.
  bool Frame();
  bool Frames(int count);
  // Frames until done() holds, at most limit of them; false when it never did.
  bool FramesUntil(const std::function<bool()>& done, int limit);
  long FrameCount() const { return frames_; }
  double Seconds() const { return frames_ * kFrameSeconds; }

  // A key of the keyboard as the main window hands it to the program
  // (PLATFORM_KEY_...), seen by the next frame.
  void Key(int platformKey);

  // Frames until the left CDU takes keys: the FMC has drawn its first page
  // and finished starting; false when it never does.
  bool AwaitCdu();
  // Presses a key script's keys on the left CDU, one key and one frame
  // between, as the page tool's key scripts write them ("INIT-REF 6L",
  // "LSXA 2L", "EXEC"), function keys by the legends of the trainer's
  // keyboard layout; false, with the reason in Error(), for a word no key
  // has.
  bool Keys(const std::string& script);
  // The left CDU's screen as the on-screen CDU shows it: row r of 14, 24
  // characters.
  std::string CduRow(int row) const;
  std::string CduScreen() const;
  // The scratchpad, the bottom row, without its trailing blanks.
  std::string Scratchpad() const;
  bool ExecLit() const;

  // MCP: presses a button (a byte of the panel's block) for one frame.
  void Press(uint8_t CioMcpFields::*button);
  void PressCommand(int which);  // CMD A = 0, CMD B = 1
  // MCP switches.
  void FlightDirectors(bool on);
  void AutothrottleArm(bool on);
  // MCP knobs, detents turned (+ up).
  void TurnAltitude(int detents);
  void TurnSpeed(int detents);
  void TurnHeading(int detents);
  std::string McpAltitudeWindow() const;
  std::string McpSpeedWindow() const;

  // Levers.
  void Flaps(int degrees);
  void Gear(int lever);  // kGearLeverDown, kGearLeverOff, kGearLeverUp
  // Both thrust levers moved to a thrust percent and let go.
  void Thrust(double percent);
  // The take-off command: the instructor station's TO/GA button clicked.
  void ToGa();

  // Message boxes the program raised while the deck ran.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::string root_;
  std::string error_;
  struct Option {
    std::string section, key, value;
  };
  std::vector<Option> options_;
  std::unique_ptr<CXEQApp> app_;
  long frames_ = 0;
  bool started_ = false;
  bool failed_ = false;
  std::vector<std::string> messages_;
};

// One step of the sample preflight: the keys pressed and a row the CDU then
// shows (its start), so that a step that went astray is told at once.
struct PreflightStep {
  const char* keys;
  int row;
  const char* shows;
};

// The preflight of the sample flight LSXA runway 32 - LSXB ILS 34 as the
// pilot keys it: position, route with departure, arrival and approach,
// performance, takeoff reference.
const std::vector<PreflightStep>& SamplePreflight();

// The longest the inertial units may take to align at LSXA, s.
constexpr double kAlignLimitSeconds = 15 * 60;

// Where the pilot sets the thrust levers for the take-off roll, percent.
constexpr double kTakeoffLeverPercent = 95.0;

// Keys the sample preflight; empty, or what went wrong: the step whose row
// the CDU does not show, with the screen.
std::string KeySamplePreflight(FlightDeck& deck);

// Starts the trainer, keys the sample preflight and flies until both
// inertial units navigate: the aircraft at LSXA, ready for the instructor.
// Empty, or what went wrong.
std::string StartAligned(FlightDeck& deck);

// A leg of the active route as the LEGS page shows it: its fix, the
// distance to it (NM; -1 where the page shows none) and the speed and
// altitude at the fix ("250/ 9960", " .780/FL350"; predicted, or the
// constraint where one applies), as the page's right field shows them;
// whether that altitude is a prediction (small characters) or a constraint
// (large).
struct LegsLine {
  std::string fix;
  double distance;
  std::string speedAltitude = {};
  bool altitudePredicted = false;
};

// The altitude of a LEGS line's speed and altitude field (ft); -1 without one.
double LegsAltitude(const std::string& speedAltitude);

// The legs the LEGS page on the left CDU's screen shows, up to the route's
// end; none when the screen shows another page. No key is pressed.
std::vector<LegsLine> LegsShown(const FlightDeck& deck);

// Every leg of the active route up to its end, read from the LEGS page page
// by page (LEGS, then NEXT PAGE).
std::vector<LegsLine> ReadLegs(FlightDeck& deck);

// A fixed-length text field of a published block, up to its first NUL.
std::string FieldText(const char* field, size_t size);

// The FMC's active route image as published, its count held to the block's room.
std::span<const FmcMapRouteEntry> ActiveRouteImage();

// The altitude the sample flight is cleared to before the take-off, ft.
constexpr int kTakeoffClearance = 35000;

// The mode control panel set for the take-off as the pilot sets it: flight
// directors on, A/T ARM, flaps 5, the speed at the V2 keyed on TAKEOFF REF,
// the cleared altitude, LNAV and VNAV pressed (both arm), then TO/GA. after,
// when given, is called once each step has settled, with the step's name
// ("F/D ON", "A/T ARM", "FLAPS 5", "SPEED V2", "ALT", "LNAV", "VNAV", "TO/GA").
void SetUpForTakeoff(FlightDeck& deck, const std::function<void(const std::string& step)>& after = {});

}  // namespace flight
