#pragma once
// One participant's record of the aircraft and sensor models in snapshots.
// While a snapshot is restored the record keeps the bytes of every field and
// member it is about to read; a record that has read a float or double that
// is no number or infinite is refused: everything it read goes back to what
// it held, and the module goes on from its state before the restore.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

// One saved member of a record: where it is, its transfer kind and its size.
// A record's table lists its members in their numbered order.
struct SimSnapMember {
  void* at;
  int kind;
  int size;
};
#define SIM_MEMBER(field, kind) \
  SimSnapMember { static_cast<void*>(&(field)), kind, static_cast<int>(sizeof(field)) }

class SimSnapRecord {
 public:
  // The participant's class and, for a class of several, its unit number
  // (from 1), for the refusal message.
  explicit SimSnapRecord(const char* className, int unit = 0);
  SimSnapRecord(const SimSnapRecord&) = delete;
  SimSnapRecord& operator=(const SimSnapRecord&) = delete;

  // One transfer of a plain field (fields of packed records go by address).
  void Field(void* field, int kind, int size);
  // Transfers the members of a table (numbered from 1) in the order given.
  void Members(const SimSnapMember* table, std::initializer_list<int> numbers);
  // A member with its own record routine: a control element, a published
  // block or an entry record.
  template <class T>
  void Member(T& member) {
    static_assert(std::is_trivially_copyable_v<T>);
    Keep(&member, sizeof member);
    member.Snap();
  }
  // Bytes the record changes by other means (a navigation link's record).
  void Keep(void* bytes, size_t size);
  // Ends the record; returns 1 (a refusal is reported, not returned).
  int Finish();

 private:
  struct Kept {
    void* at;
    size_t offset;  // into saved_
    size_t size;
  };
  const char* className_;
  int unit_;
  bool restoring_;
  uint32_t nonFiniteBefore_;
  std::vector<Kept> kept_;
  std::vector<uint8_t> saved_;
};
