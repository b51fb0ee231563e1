/*
 * Before each transfer of a restore the target's old bytes go into one buffer; Finish compares the
 * count of non-finite reads with the one taken at construction and, if it has changed, copies them
 * all back.
 */
#include "snap/sim_snap_record.h"

#include <cstring>
#include <string>

#include "snap/snap_transfer.h"

SimSnapRecord::SimSnapRecord(const char* className, int unit)
    : className_(className),
      unit_(unit),
      restoring_(SNAPrestoring()),
      nonFiniteBefore_(SNAPnonFiniteReads()) {}

void SimSnapRecord::Keep(void* bytes, size_t size) {
  if (!restoring_ || !bytes || size == 0) return;
  const auto* from = static_cast<const uint8_t*>(bytes);
  // An offset stays valid when saved_ grows and moves, where a pointer would not: fields of 4 and
  // 8 bytes get offsets 0 and 4.
  kept_.push_back({bytes, saved_.size(), size});
  saved_.insert(saved_.end(), from, from + size);
}

void SimSnapRecord::Field(void* field, int kind, int size) {
  // Must precede the transfer, which overwrites the field.
  if (size > 0) Keep(field, static_cast<size_t>(size));
  SNAPtransfer(field, kind, size);
}

void SimSnapRecord::Members(const SimSnapMember* table, std::initializer_list<int> numbers) {
  for (int n : numbers) Field(table[n - 1].at, table[n - 1].kind, table[n - 1].size);
}

int SimSnapRecord::Finish() {
  if (!restoring_ || SNAPnonFiniteReads() == nonFiniteBefore_) return 1;
  // Back in reverse order, so that bytes kept twice end as they were first.
  for (auto k = kept_.rbegin(); k != kept_.rend(); ++k)
    std::memcpy(k->at, saved_.data() + k->offset, k->size);
  std::string name = className_ ? className_ : "";
  if (unit_ > 0) name += " " + std::to_string(unit_);
  SNAPreportRefused(name.c_str());
  return 1;
}
