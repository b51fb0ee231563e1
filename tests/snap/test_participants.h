#pragma once
// Snapshot participants for tests, the fuzz target and nothing else: one of
// every kind of field a module saves, with version gates like real records.
#include <cstdint>
#include <cstring>
#include <string>

#include "exec/snap_participant.h"
#include "snap/snap_transfer.h"

class MixedParticipant : public CSnapParticipant {
 public:
  explicit MixedParticipant(const char* name, int seed = 0) : CSnapParticipant(name) { Fill(seed); }

  // Record: count, speed, label, mode, block, [v>7: added], [v<7: skip 6], link.
  int Snap() override {
    ++snaps;
    SNAPtransfer(&count, SNAP_INT32, 4);
    SNAPtransfer(&speed, SNAP_DOUBLE, 8);
    SNAPtransfer(label, SNAP_BYTES, sizeof label);
    SNAPtransfer(&mode, SNAP_INT16, 2);
    SNAPtransfer(block, SNAP_BYTES, sizeof block);
    if (SnapVersion > 7) SNAPtransfer(&added, SNAP_FLOAT, 4);
    if (SnapVersion < 7) SNAPtransfer(nullptr, SNAP_SKIP, 6);
    SNAPtransfer(&link, SNAP_LINK, 'A');
    return 1;
  }

  void Fill(int seed) {
    count = seed * 7 + 1;
    speed = seed * 1.25 + 0.5;
    std::memset(label, 0, sizeof label);
    const std::string text = "label " + std::to_string(seed);
    std::memcpy(label, text.data(), text.size());
    mode = static_cast<int16_t>(seed - 3);
    for (size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<uint8_t>(seed + i * 3);
    added = seed * 0.5f;
    link = 0;
  }

  bool SameState(const MixedParticipant& o) const {
    return count == o.count && speed == o.speed && std::memcmp(label, o.label, sizeof label) == 0 &&
           mode == o.mode && std::memcmp(block, o.block, sizeof block) == 0 && added == o.added &&
           link == o.link;
  }

  // Bytes of one record for a file version, as a file holds them.
  static constexpr int RecordSize(int version) {
    return 4 + 8 + 16 + 2 + 40 + (version > 7 ? 4 : 0) + (version < 7 ? 6 : 0) + 1;
  }

  int32_t count;
  double speed;
  char label[16];
  int16_t mode;
  uint8_t block[40];
  float added;
  uint32_t link;  // a record reference; 0 for none
  int snaps = 0;
};
