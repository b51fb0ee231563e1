/*
 * Keeps the linked list of scheduled modules and runs the initialise, frame and terminate passes
 * over it. The executive object creates the list head, and each module's constructor then appends
 * its record, so the executive has to exist before the first module and outlast the last one.
 * Execute picks the pass, and each pass walks the records in that order until a step returns 0.
 * Frame passes choose modules by matching their masks against one bit that moves through a
 * 12-frame cycle. They also gather the timing figures that the lookup and statistics methods
 * report.
 */
#include "exec/cxeq.h"

#include <cstdio>
#include <cstdlib>

#include "exec/fixed_text.h"
#include "platform/clock.h"

uint8_t XEQStartupFlag = 0;
const uint8_t* const XEQStartupFlagPtr = &XEQStartupFlag;

namespace {

// The one registry: a zeroed head record whose next is the first module.
XEQModRec* m_pModList = nullptr;
int g_moduleCount = 0;
XEQProgressCallback g_progress = nullptr;
// Exactly one bit is set: it starts at 0x800, moves right after each completed frame and returns
// to 0x800 after 0x001.
uint16_t XEQFrameBit = XEQ_FIRST_FRAME_BIT;
XEQFrameStatistics XEQFrameStats;
bool g_haveFrameStart = false;
// The module whose callback or step runs now; null between them.
const XEQModRec* g_running = nullptr;

// Marks the module running for as long as it lives.
class Running {
 public:
  // Scopes must not nest, because the end of one sets null instead of restoring the record before
  // it.
  explicit Running(const XEQModRec* r) { g_running = r; }
  ~Running() { g_running = nullptr; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

struct RateEntry {
  uint16_t period;
  uint16_t mask;
};
// Indexed by rate type 0 to 6. The highest mask bit is the first frame of the cycle: 0x924 is 1001
// 0010 0100, so period 3 runs in frames 1, 4, 7 and 10.
constexpr RateEntry kRates[7] = {
    {0, 0x000}, {1, 0xFFF}, {2, 0xAAA}, {3, 0x924}, {4, 0x888}, {6, 0x820}, {12, 0x800},
};

[[noreturn]] void AssertFailed(const char* expr) {
  std::fprintf(stderr, "Assertion failed: %s, file %s\n", expr, __FILE__);
  std::abort();
}

// The unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
// gives 32.
double Elapsed(uint32_t from, uint32_t to) { return static_cast<double>(static_cast<uint32_t>(to - from)); }

void ClearModuleStats(XEQModRec& r) {
  r.totalTime = 0;
  r.runCount = 0;
  r.avgTime = 0;
  r.maxTime = 0;
  r.maxCount = 0;
}

// Ignores frame masks, so a module of rate 0 is initialised too, with a step of 0 because its
// period is 0.
int Initialise(double dt) {
  XEQStartupFlag = 1;
  int i = 0;
  for (XEQModRec* r = m_pModList->next; r; r = r->next) {
    ++i;
    {
      // This scope closes before the progress callback, so RunningRecord is null while progress is
      // reported.
      const Running running(r);
      if (r->callback) r->callback();
    }
    if (g_progress) {
      const double fraction = r->next ? static_cast<double>(i) / g_moduleCount : 1.0;
      g_progress(fraction, r->name.c_str());
    }
    const Running running(r);
    if (!r->module->Run(XEQ_INITIALIZE, dt * r->period)) {
      XEQStartupFlag = 0;
      return 0;
    }
  }
  XEQStartupFlag = 0;
  return 1;
}

// A step returning 0 leaves at once: the frame is already counted, but the frame bit does not move
// and no frame time is added.
int Frame(double dt, char restrictedOnly) {
  XEQFrameStatistics& s = XEQFrameStats;
  ++s.frameCount;
  const uint32_t frameStart = PlatformClockMs();
  // The first frame has no predecessor and so counts as an interval of 0.
  s.previousStart = g_haveFrameStart ? s.currentStart : frameStart;
  s.currentStart = frameStart;
  g_haveFrameStart = true;
  s.intervalSum += CXEQ::GetLastFrameInterval();

  for (XEQModRec* r = m_pModList->next; r; r = r->next) {
    if (!(r->frameMask & XEQFrameBit)) continue;
    if (restrictedOnly && !r->restricted) continue;
    ++r->runCount;
    const uint32_t t0 = PlatformClockMs();
    {
      const Running running(r);
      if (r->callback) r->callback();
      // A module gets the time since its previous turn: with dt 0.1 and period 6 the step is 0.6.
      if (!r->module->Run(XEQ_RUN, dt * r->period)) return 0;
    }
    const double elapsed = Elapsed(t0, PlatformClockMs());
    r->totalTime += elapsed;
    r->avgTime = r->totalTime / r->runCount;
    // Strictly greater, so the earliest of equally long runs keeps its number.
    if (elapsed > r->maxTime) {
      r->maxTime = elapsed;
      r->maxCount = r->runCount;
    }
  }

  XEQFrameBit = static_cast<uint16_t>(XEQFrameBit >> 1);
  if (!XEQFrameBit) XEQFrameBit = XEQ_FIRST_FRAME_BIT;

  const double frameTime = Elapsed(frameStart, PlatformClockMs());
  s.totalTime += frameTime;
  s.avgTime = s.totalTime / s.frameCount;
  s.lastTime = frameTime;
  if (frameTime > s.maxTime) {
    s.maxTime = frameTime;
    s.maxFrame = s.frameCount;
  }
  return 1;
}

int Terminate(double dt) {
  for (XEQModRec* r = m_pModList->next; r; r = r->next) {
    if (!r->module->Run(XEQ_TERMINATE, dt * r->period)) return 0;
  }
  return 1;
}

}  // namespace

CXEQ::CXEQ() {
  if (m_pModList) AssertFailed("m_pModList == NULL");
  m_pModList = new XEQModRec{};
  // A new registry starts a new run of the executive.
  g_moduleCount = 0;
  XEQFrameBit = XEQ_FIRST_FRAME_BIT;
  XEQFrameStats = XEQFrameStatistics{};
  g_haveFrameStart = false;
  PlatformBeginTimerResolution(1);
}

CXEQ::CXEQ(const char* name, XEQPreFrameCallback callback, int rateType, int phase) {
  if (!m_pModList) AssertFailed("m_pModList != NULL");
  auto* rec = new XEQModRec{};
  rec->module = this;
  rec->name = name ? name : "";
  rec->callback = callback;
  // Types 7 to 12 fold onto 1 to 6: type 9 gets period 3 and mask 0x924, plus the restricted flag.
  // Types outside 0 to 12 end at entry 0.
  const int base = rateType > 6 ? rateType - 6 : rateType;
  const RateEntry rate = (base >= 0 && base <= 6) ? kRates[base] : kRates[0];
  rec->period = rate.period;
  // Phase 1 turns 0x924 into 0x492, one frame later. Bits shifted out at the low end are lost, so
  // a phase of 12 or more leaves no frame.
  rec->frameMask = (phase >= 0 && phase < 16) ? static_cast<uint16_t>(rate.mask >> phase) : 0;
  rec->restricted = rateType >= 7 && rateType <= XEQ_RATE_MAX;
  XEQModRec* tail = m_pModList;
  while (tail->next) tail = tail->next;
  tail->next = rec;
  ++g_moduleCount;
}

// Serves the executive and the modules alike: with no module left, the object being destroyed is
// taken for the executive and the head goes too.
CXEQ::~CXEQ() {
  if (!m_pModList) return;
  if (!m_pModList->next) {
    delete m_pModList;
    m_pModList = nullptr;
    PlatformEndTimerResolution(1);
    return;
  }
  for (XEQModRec* prev = m_pModList; prev->next; prev = prev->next) {
    XEQModRec* r = prev->next;
    if (r->module == this) {
      prev->next = r->next;
      delete r;
      return;
    }
  }
}

int CXEQ::Run(int, double) { return 1; }

const XEQModRec* CXEQ::RunningRecord() { return g_running; }

int CXEQ::Execute(int kind, double dt, char restrictedOnly) {
  if (!m_pModList) return 1;
  switch (kind) {
    case XEQ_INITIALIZE:
      return Initialise(dt);
    case XEQ_RUN:
      return Frame(dt, restrictedOnly);
    case XEQ_TERMINATE:
      return Terminate(dt);
    default:
      return 1;
  }
}

// Among equal names the earliest registered wins.
XEQModRec* CXEQ::FindRecord(const char* name) {
  if (!m_pModList || !name) return nullptr;
  for (XEQModRec* r = m_pModList->next; r; r = r->next) {
    if (TextEqualNoCase(r->name, name)) return r;
  }
  return nullptr;
}

CXEQ* CXEQ::FindModule(const char* name) {
  XEQModRec* r = FindRecord(name);
  return r ? r->module : nullptr;
}

// The text belongs to the record and lasts only as long as its module.
const char* CXEQ::GetModuleName(int n) {
  if (!m_pModList || n < 1) return nullptr;
  int i = 0;
  for (XEQModRec* r = m_pModList->next; r; r = r->next) {
    if (++i == n) return r->name.c_str();
  }
  return nullptr;
}

void CXEQ::SetProgressCallback(XEQProgressCallback cb) { g_progress = cb; }

// Frame start times and the cycle position are kept, so the next interval is still measured from
// the last frame.
void CXEQ::ResetStatistics() {
  XEQFrameStatistics& s = XEQFrameStats;
  s.totalTime = 0;
  s.frameCount = 0;
  s.lastTime = 0;
  s.maxTime = 0;
  s.maxFrame = 0;
  s.avgTime = 0;
  s.intervalSum = 0;
  if (!m_pModList) return;
  for (XEQModRec* r = m_pModList->next; r; r = r->next) ClearModuleStats(*r);
}

double CXEQ::GetAvgFrameTime() { return XEQFrameStats.avgTime; }
double CXEQ::GetLastFrameTime() { return XEQFrameStats.lastTime; }
double CXEQ::GetLastFrameInterval() {
  return Elapsed(static_cast<uint32_t>(XEQFrameStats.previousStart),
                 static_cast<uint32_t>(XEQFrameStats.currentStart));
}
double CXEQ::GetAvgFrameInterval() {
  return XEQFrameStats.frameCount ? XEQFrameStats.intervalSum / XEQFrameStats.frameCount : 0.0;
}
double CXEQ::GetMaxFrameTime() { return XEQFrameStats.maxTime; }
int CXEQ::GetMaxFrameNumber() { return XEQFrameStats.maxFrame; }

XEQModRec* CXEQ::ResetModuleStatistics(const char* name) {
  XEQModRec* r = FindRecord(name);
  if (r) ClearModuleStats(*r);
  return r;
}

// -1 means an unknown name, while 0 can be a module that has not run yet.
double CXEQ::GetModuleAvgTime(const char* name) {
  const XEQModRec* r = FindRecord(name);
  return r ? r->avgTime : -1.0;
}
double CXEQ::GetModuleMaxTime(const char* name) {
  const XEQModRec* r = FindRecord(name);
  return r ? r->maxTime : -1.0;
}
int CXEQ::GetModuleMaxCount(const char* name) {
  const XEQModRec* r = FindRecord(name);
  return r ? r->maxCount : -1;
}

int CXEQ::ModuleCount() { return g_moduleCount; }
uint16_t CXEQ::FrameBit() { return XEQFrameBit; }
const XEQFrameStatistics& CXEQ::FrameStatistics() { return XEQFrameStats; }
const XEQModRec* CXEQ::FirstRecord() { return m_pModList ? m_pModList->next : nullptr; }
