#pragma once
// Snapshot participants: every object whose state goes into a snapshot derives
// from CSnapParticipant. Its constructor appends the object to the participant
// list under its registration name, so the list is in construction order, which
// is also the order of the snapshot directory.
#include <cstdint>
#include <string>
#include <vector>

class CSnapParticipant {
 public:
  // Unnamed record: cannot be described in a snapshot directory.
  CSnapParticipant();
  // name is "CLASS@instance"; a null name registers nothing, a name without
  // both halves registers an unnamed record.
  explicit CSnapParticipant(const char* name);
  virtual ~CSnapParticipant();

  CSnapParticipant(const CSnapParticipant&) = delete;
  CSnapParticipant& operator=(const CSnapParticipant&) = delete;

  // Transfers the object's state at the current position of the open snapshot
  // file through SNAPtransfer; the same sequence saves and restores.
  virtual int Snap();
};

// Longest registration name kept; longer names are cut.
constexpr size_t kSnapMaxRegistrationName = 259;
// Longest class or instance name a directory may hold.
constexpr size_t kSnapMaxName = 255;

struct SnapParticipantRec {
  SnapParticipantRec* next = nullptr;
  CSnapParticipant* participant = nullptr;
  std::string className;     // empty for an unnamed record
  std::string instanceName;  // empty for an unnamed record
  int32_t dataOffset = 0;    // absolute file offset of the data, set while saving

  bool Named() const { return !className.empty(); }
};

// Head of the participant list; null while empty.
extern SnapParticipantRec* SnapParticipantList;

// Splits a registration name at "@" (leading and repeated "@" skipped, a third
// part ignored). False when either half is missing or longer than kSnapMaxName.
bool SnapSplitName(const char* name, std::string* className, std::string* instanceName);

// Calls Snap of every participant in list order, ignoring the results;
// touches no file. Returns 0.
int SNAPcallAll();

struct SnapNamePair {
  std::string className;
  std::string instanceName;
};

// Appends a copy of every participant's names in list order to names and
// counts them in count. Returns 1. The caller owns the copies.
int SNAPlistNames(std::vector<SnapNamePair>* names, int32_t* count);
