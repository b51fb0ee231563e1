// Scratchpad message queues and the annunciator lamps.
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/smcdu.h"

namespace {

constexpr int kNewestMessage = 4;  // withdraw: the newest shown message
constexpr int kMessageTextSize = 25;

// Closes the gap at i by moving later entries down one place, which keeps the queue in arrival
// order. The caller must pass an i below q.count.
void RemoveAt(CduMessageQueue& q, int i) {
  for (int j = i; j + 1 < q.count; ++j) {
    q.ids[j] = q.ids[j + 1];
    std::memcpy(q.texts[j], q.texts[j + 1], kMessageTextSize);
  }
  --q.count;
}

}  // namespace

bool SMcdu::ValidMessage(int id) const {
  // The table holds ids 10 to count + 9.
  return messages && id >= kCduFirstMessageId && id < kCduFirstMessageId + messageCount;
}

// Queues 0 to 2 are tried in that order, so a lower queue wins. The result is -1 when they are
// empty or shownMessage is off.
int SMcdu::ShownQueue() const {
  if (!shownMessage) return -1;
  for (int q = 0; q < 3; ++q)
    if (queues[q].count) return q;
  return -1;
}

void SMcdu::EditMessages(int op, int id, const char* ownText) {
  switch (op) {
    case 1: {
      // An unknown id returns before any drawing, while a full queue or a duplicate breaks out and
      // still redraws.
      if (!ValidMessage(id)) return;
      CduMessageQueue& q = queues[messages[id].queue < kCduQueues ? messages[id].queue : kCduQueues - 1];
      if (q.count >= kCduQueueDepth) break;
      // Only table texts are kept single. An id posted with its own text may be queued several
      // times.
      if (!ownText) {
        bool queued = false;
        for (int i = 0; i < q.count; ++i) queued = queued || q.ids[i] == id;
        if (queued) break;
      }
      q.ids[q.count] = static_cast<uint8_t>(id);
      TextCopy(q.texts[q.count], ownText ? ownText : messages[id].text);
      ++q.count;
      messageTimer = 1.0f;
      // A new message is not hidden under text typed over an older one.
      entryOverMessage = 0;
      break;
    }
    case 2:
      // The value 4 lies below the first table id, so it cannot be mistaken for a message.
      // Dropping the count by one removes the last entry, which is the newest.
      if (id == kNewestMessage) {
        const int q = ShownQueue();
        if (q >= 0) --queues[q].count;
      } else if (ValidMessage(id)) {
        CduMessageQueue& q = queues[messages[id].queue < kCduQueues ? messages[id].queue : kCduQueues - 1];
        // Runs from the back because RemoveAt shifts later entries down. With ids 12, 12 a forward
        // walk would remove the first and step past the second.
        for (int i = q.count - 1; i >= 0; --i)
          if (q.ids[i] == id) RemoveAt(q, i);
      }
      break;
    case 3:
      for (CduMessageQueue& q : queues) q.count = 0;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      // Ops 4 to 7 empty queues 0 to 3.
      queues[op - 4].count = 0;
      break;
    default:
      return;
  }
  if (!Traits().markedEntryFields && !Is(CduType::MaskedZeros)) DrawScratchpad();
  DrawMessageLine();
}

void SMcdu::PostFmcMessage(int id) { EditMessages(1, id, nullptr); }

void SMcdu::ClearFmcMessage(int id) { EditMessages(2, id, nullptr); }

void SMcdu::ClearMessage10() { EditMessages(2, kCduFirstMessageId, nullptr); }

void SMcdu::SetMessageText(int id, const char* text) {
  if (ValidMessage(id)) TextCopy(messages[id].text, text ? text : "");
}

bool SMcdu::IsMessageQueued(int id) const {
  if (!ValidMessage(id)) return false;
  const CduMessageQueue& q = queues[messages[id].queue < kCduQueues ? messages[id].queue : kCduQueues - 1];
  for (int i = 0; i < q.count; ++i)
    if (q.ids[i] == id) return true;
  return false;
}

// 255 means no message. Table ids end at 254, so the two cannot be confused.
int SMcdu::FrontMessageQueue0() const { return shownMessage && queues[0].count ? queues[0].ids[0] : 255; }

int SMcdu::FrontMessageQueue2() const { return shownMessage && queues[2].count ? queues[2].ids[0] : 255; }

void SMcdu::SetLamps(uint8_t mask, bool on) {
  if (!loaded || Is(CduType::MessageRow)) return;
  const uint8_t bits = on ? static_cast<uint8_t>(lamps | mask) : static_cast<uint8_t>(lamps & ~mask);
  // An unchanged lamp state is not sent again.
  if (bits == lamps) return;
  lamps = bits;
  SendLamps();
}

void SMcdu::SendLamps() {
  if (loaded) ScreenCommand(9, nullptr, nullptr, lamps, 0, 0);
}
