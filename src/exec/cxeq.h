#pragma once
// The real-time executive: the registry of simulation modules and its passes.
// CXEQ is at once the executive and the base of every scheduled module; the
// order in which module objects are constructed is the order they run in.
#include <cstdint>
#include <string>

// The kind of a pass, given to CXEQ::Execute and to every Run.
enum XEQKind : int {
  XEQ_TERMINATE = 0,
  XEQ_INITIALIZE = 1,
  XEQ_RUN = 2,
};

// Rate types: 0 never in a frame pass, 1-6 every 1, 2, 3, 4, 6, 12 frames,
// 7-12 the same with the restricted flag.
constexpr int XEQ_RATE_NEVER = 0;
constexpr int XEQ_RATE_EVERY_FRAME = 1;
constexpr int XEQ_RATE_MAX = 12;

// Frame bits of the 12-frame cycle.
constexpr uint16_t XEQ_FIRST_FRAME_BIT = 0x800;

using XEQPreFrameCallback = void (*)();
using XEQProgressCallback = void (*)(double fraction, const char* moduleName);

class CXEQ;

// The registry record of one module (internal to the executive; never stored).
struct XEQModRec {
  XEQModRec* next = nullptr;
  CXEQ* module = nullptr;
  std::string name;        // "CLASS@instance", or a bare panel/link name
  uint16_t period = 0;     // frames; multiplies dt
  uint16_t frameMask = 0;  // frames of the cycle in which the module runs
  double totalTime = 0;    // ms
  int32_t runCount = 0;    // frame passes run since the last reset
  double avgTime = 0;      // ms
  double maxTime = 0;      // ms
  int32_t maxCount = 0;    // run count at the longest run
  uint8_t restricted = 0;  // set for rate types 7-12
  XEQPreFrameCallback callback = nullptr;
};

// Per-frame timing statistics, all in ms unless said otherwise.
struct XEQFrameStatistics {
  int32_t frameCount = 0;
  double currentStart = 0;
  double previousStart = 0;
  double intervalSum = 0;
  double totalTime = 0;
  double lastTime = 0;
  double avgTime = 0;
  double maxTime = 0;
  int32_t maxFrame = 0;  // frame count at the longest frame
};

class CXEQ {
 public:
  // The executive instance: creates the registry. Only one may exist.
  CXEQ();
  // A module: registers under name ("CLASS@instance") with its pre-frame
  // callback (may be null), rate type 0-12 and phase (shifts the mask right).
  CXEQ(const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  virtual ~CXEQ();

  CXEQ(const CXEQ&) = delete;
  CXEQ& operator=(const CXEQ&) = delete;

  // One step of the module; kind is an XEQKind, dt the step in seconds.
  // Returns 1 to continue, 0 to abort the pass.
  virtual int Run(int kind, double dt);

  // Runs one pass over every module in registry order. Returns 0 when a
  // module's Run returned 0, else 1 (also when no registry exists).
  static int Execute(int kind, double dt, char restrictedOnly);

  static CXEQ* FindModule(const char* name);
  static XEQModRec* FindRecord(const char* name);
  // Registered name of the n-th module counting from 1, or null.
  static const char* GetModuleName(int n);
  static void SetProgressCallback(XEQProgressCallback cb);

  static void ResetStatistics();
  static double GetAvgFrameTime();
  static double GetLastFrameTime();
  static double GetLastFrameInterval();
  static double GetAvgFrameInterval();
  static double GetMaxFrameTime();
  static int GetMaxFrameNumber();
  static XEQModRec* ResetModuleStatistics(const char* name);
  static double GetModuleAvgTime(const char* name);
  static double GetModuleMaxTime(const char* name);
  static int GetModuleMaxCount(const char* name);

  // Read-only views of the executive state (timing display, tests).
  static int ModuleCount();
  static uint16_t FrameBit();
  static const XEQFrameStatistics& FrameStatistics();
  // The first module record in registry order, or null.
  static const XEQModRec* FirstRecord();
  // The module whose pre-frame callback or step of an initialise or frame
  // pass runs now, or null.
  static const XEQModRec* RunningRecord();
};

// 1 only during the initialise pass; pre-frame callbacks read their
// configuration only then.
extern uint8_t XEQStartupFlag;
extern const uint8_t* const XEQStartupFlagPtr;
