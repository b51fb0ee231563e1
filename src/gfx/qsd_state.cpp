/*
 * Keeps the client state, passes on error reports, converts drawing units to device units and
 * lends out scratch buffers. Conversion multiplies by view scale times window scale, read afresh
 * on each call, and rounds. Scratch blocks sit in one linked list: acquiring takes the first free
 * block that is large enough or appends a new one, and releasing only clears its mark, so memory
 * is kept for reuse until the whole list is freed.
 */
#include "gfx/qsd_state.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gfx/qsd_cast.h"

QsdClientState g_qsd;

namespace {
QSD_REPORT_SINK g_reportSink = nullptr;

struct ScratchBlock {
  void* buffer;
  uint32_t size;
  uint16_t inUse;
  ScratchBlock* next;
};
ScratchBlock* g_scratch = nullptr;
}  // namespace

QSD_REPORT_SINK QSDsetReportSink(QSD_REPORT_SINK sink) {
  QSD_REPORT_SINK previous = g_reportSink;
  g_reportSink = sink;
  return previous;
}

int QSDreportError(const char* text) {
  if (g_reportSink) {
    g_reportSink(text ? text : "");
  } else {
    std::fprintf(stderr, "---- graphics client report ----\n%s\n--------------------------------\n",
                 text ? text : "");
  }
  return 0;
}

void QSDinitState() { g_qsd = QsdClientState{}; }

double QSDdeviceScaleX() { return QSDdriver().viewScaleX() * g_qsd.windowScaleX; }
double QSDdeviceScaleY() { return QSDdriver().viewScaleY() * g_qsd.windowScaleY; }

void QSDtoDevicePoint(const QSD_POINT* in, QSD_POINT* out) { QSDtoDevicePoints(in, out, 1); }

// in and out may be the same array, as each coordinate is read before it is written; QSDdashedLine
// converts its ends in place.
void QSDtoDevicePoints(const QSD_POINT* in, QSD_POINT* out, int n) {
  const double sx = QSDdeviceScaleX();
  const double sy = QSDdeviceScaleY();
  for (int i = 0; i < n; ++i) {
    out[i].x = QSDround(in[i].x * sx);
    out[i].y = QSDround(in[i].y * sy);
  }
}

void QSDtoDeviceRect(const QSD_RECT* in, int32_t out[4]) {
  const double sx = QSDdeviceScaleX();
  const double sy = QSDdeviceScaleY();
  out[0] = QSDtoInt32(QSDround(in->x0 * sx));
  out[1] = QSDtoInt32(QSDround(in->y0 * sy));
  out[2] = QSDtoInt32(QSDround(in->x1 * sx));
  out[3] = QSDtoInt32(QSDround(in->y1 * sy));
}

// A new block is zeroed, but a reused one still holds its old contents, so callers must fill what
// they read.
void* QSDscratchAcquire(uint32_t bytes) {
  ScratchBlock** tail = &g_scratch;
  for (ScratchBlock* b = g_scratch; b; b = b->next) {
    if (!b->inUse && b->size >= bytes) {
      b->inUse = 1;
      return b->buffer;
    }
    tail = &b->next;
  }
  auto* block = static_cast<ScratchBlock*>(std::calloc(1, sizeof(ScratchBlock)));
  if (!block) return nullptr;
  // A request for zero bytes still allocates one, so that a null result means only that memory ran
  // out.
  block->buffer = std::calloc(1, bytes ? bytes : 1);
  if (!block->buffer) {
    std::free(block);
    return nullptr;
  }
  block->size = bytes;
  block->inUse = 1;
  *tail = block;
  return block->buffer;
}

// A pointer that is not in the list, null included, changes nothing.
void QSDscratchRelease(void* buffer) {
  for (ScratchBlock* b = g_scratch; b; b = b->next) {
    if (b->buffer == buffer) {
      b->inUse = 0;
      return;
    }
  }
}

// Frees every block; only the loader's unload calls it.
void QSDscratchFreeAll() {
  // Blocks still in use are freed too, so no buffer may be held across this call.
  while (g_scratch) {
    ScratchBlock* next = g_scratch->next;
    std::free(g_scratch->buffer);
    std::free(g_scratch);
    g_scratch = next;
  }
}
