#pragma once
// The discrepancy-report file shared by several stations: a record store with
// an index of 254 entries, record numbers from 1, deletion, reuse of the areas
// of superseded copies, a per-record in-use byte and the preparation of a file
// for sending. Every operation opens the file, takes the whole-file lock, and
// closes it again before it returns; between operations no station holds it.
//
// A record is written into an area nobody points at, and only then does the
// index name it: a failed write leaves every stored report as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dr/dr_records.h"

// Results of the operations (0 success).
enum DrCode : int {
  kDrOk = 0,
  kDrNoMemory = 1,  // the file is no DR file, or a snapshot too large to hold
  kDrShortWrite = 2,
  kDrShortRead = 3,   // also a record whose lengths do not fit its area
  kDrNoTarget = 4,    // the snapshot file could not be written
  kDrNotOpened = 5,   // not opened, created or locked; the user cancelled; read-only
  kDrNoRoom = 6,      // no index entry, record number or file offset left
  kDrIncomplete = 7,  // nothing stored: the report lacks its text or author
};

// A record as the form fills it and shows it: the fixed part and the two
// texts (without their terminators).
struct DrRecord {
  DrRecordHead head{};
  std::string text1;
  std::string text2;
};

// Today's local date.
DrDate DrToday();

// Why the header and index of a file of fileLength bytes cannot be trusted,
// or null when they can: areas outside the file or overlapping, bad states,
// record numbers with gaps or twice.
const char* DrIndexProblem(const DrFileHeader& header, const DrIndexEntry (&index)[kDrIndexEntries],
                           int64_t fileLength);

class DrStore {
 public:
  DrStore() = default;
  ~DrStore();
  DrStore(const DrStore&) = delete;
  DrStore& operator=(const DrStore&) = delete;

  void SetPath(std::string path) { m_path = std::move(path); }
  const std::string& Path() const { return m_path; }
  void SetProjectName(std::string_view name) { m_project = std::string(name); }
  void SetVersionText(std::string_view text) { m_version = std::string(text); }

  // Opens and locks the file, creating it when absent; reads header and index.
  int OpenDrFile();
  void CloseDrFile();
  bool IsOpen() const { return m_fd >= 0; }

  // The index position of record n (status active or deleted), or -1 with a
  // box; sets the current status.
  int FindRecord(int n);
  // Where an area of size bytes goes: a free entry whose area is large enough,
  // else an entry never used; kDrIndexEntries when there is none.
  int FindSlot(int32_t size) const;

  // The current record's fixed part and texts into Record().
  int ReadRecord();
  // Writes the current record's snapshot bytes as the file target; with none,
  // nothing is written (tellWhenNone: a box says so).
  int ExtractSnapshot(const std::string& target, bool tellWhenNone);
  int ToggleDeleted();
  // Stores form as a new record with the snapshot file snapshotPath (may be
  // missing: no snapshot). The snapshot file is deleted once the record is
  // stored, and only then.
  int AddRecord(const DrRecord& form, const std::string& snapshotPath);
  // Stores form over the current record, keeping its snapshot.
  int UpdateRecord(const DrRecord& form);
  // 1 taken, 0 not (in use and not moved on, or not found), or a code.
  int ClaimRecord(int n);
  int ReleaseRecord(int n);
  bool ReleaseAllRecords();
  bool AnyRecordInUse();
  bool Prepare();

  // The state the operations leave.
  int count = 0;    // records (active and deleted)
  int current = 0;  // current record number; count + 1 for a new one
  int held = -1;    // the record this station holds in use, -1 none
  uint8_t currentStatus = 0;
  DrFileHeader header{};
  DrIndexEntry index[kDrIndexEntries]{};
  const DrRecord& Record() const { return m_record; }
  // Header bit converted or prepared, or a damaged index: nothing is written.
  bool ReadOnly() const { return (header.state & (kDrConverted | kDrPrepared)) || m_damaged; }
  bool Damaged() const { return m_damaged; }

 private:
  int Open();
  int InitialiseNewFile();
  void CountRecords();
  int WriteAt(int64_t offset, const void* p, size_t n);
  int ReadAt(int64_t offset, void* p, size_t n);
  int WriteHeaderAndIndex();
  int ReadHead(int pos, DrRecordHead* head);
  int ReadArea(int pos, DrRecord* record, std::vector<char>* snapshot);
  int StoreArea(const DrRecord& record, const std::vector<char>& snapshot, int32_t total, int* slot);
  int Fail(int code);

  std::string m_path;
  std::string m_project;
  std::string m_version;
  int m_fd = -1;
  int64_t m_length = 0;  // the file's length at open
  bool m_damaged = false;
  std::string m_damageShown;  // the path whose damage was last reported
  DrRecord m_record;
};

// The DR file's stem: the project name when it has at most eight
// characters, else its first three and last five; a "/" becomes "_".
std::string DrFileStem(std::string_view project);
