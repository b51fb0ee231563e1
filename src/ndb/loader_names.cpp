// Readers of the names files of airports, VHF navaids and ADF stations: the
// i-th name line of a bucket names record i of that bucket.
#include "ndb/loader.h"
#include "ndb/loader_bucketed.h"
#include "ndb/loader_io.h"

namespace {

NdbStore& S() { return NdbDatabase; }

// What differs between the three kinds of names file; ReadNames holds the steps they share. The
// tables below fill it by position, so a new field must be added at the same place in each of
// them.
struct NamesKind {
  const char* kindTag;
  size_t bucketLineLimit;
  const char* badKind;
  const char* badFormat;  // the record file's text for an unknown format tag
  const char* memory;
  const char* earlyEnd;
  bool errorCaption;
  NdbNameTable NdbStore::*table;
  // Called when the names are read, so the kind's records must be loaded by then; with counts of 0
  // the first name line would be taken as damage.
  const uint32_t* (*recordCounts)();  // per bucket, of the kind's records
  int (*readImages)(NdbFile&);        // the binary record file of the kind
};

// Returns 1 when done, 0 after a failure and 2 when the file ends early; a binary file returns the
// result of readImages.
int ReadNames(const char* file, const NamesKind& k) {
  NdbFile f;
  NdbHead head;
  NdbHeadRule rule;
  rule.kind = k.kindTag;
  rule.compare = 6;
  rule.countAt = 7;
  rule.lineLimit = kNdbNamesKindLineLength;
  rule.openFailed = nullptr;  // a database may come without names
  rule.badKind = k.badKind;
  rule.errorCaption = k.errorCaption;
  const int early = NdbOpenFile(f, NdbFilePath(file), rule, &head);
  if (early >= 0) return early;
  // The open file is handed over with its cursor just past the two head lines.
  if (head.format == kNdbTagBinary) return k.readImages(f);
  if (head.format != kNdbTagText) {
    NdbReport(k.badFormat, k.errorCaption);
    return 0;
  }
  // The bucket lines are read to check them and move past them; the table is sized by the record
  // counts instead.
  uint32_t unused[kNdbBuckets] = {};
  if (!NdbReadBucketLines(f, k.bucketLineLimit, unused) || !f.LinesFit(head.count)) {
    f.ReportDamaged(false);
    return 0;
  }
  NdbNameTable& table = S().*(k.table);
  const uint32_t* records = k.recordCounts();
  // The old table is dropped only after the head and bucket lines pass, so a failure before this
  // point leaves it as it was.
  table = {};
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    if (!records[b]) continue;
    // One slot for each record, so a name and its record share the same index within the bucket.
    const NdbArena::Block<Ref32<char>> block = S().arena.Allocate<Ref32<char>>(records[b]);
    if (!block.ptr) {
      table = {};
      NdbReport(k.memory, k.errorCaption);
      return 0;
    }
    table.names[b] = block.ref;
  }
  uint32_t filled[kNdbBuckets] = {};
  // Blank lines use up the count as well: a count of 3 with one blank line reads two names.
  for (uint32_t i = 0; i < head.count; ++i) {
    std::string_view line;
    const NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) {
      NdbReport(k.earlyEnd, k.errorCaption);
      // Names stored so far stay in the table, unlike after damage or a lack of memory.
      return 2;
    }
    // A bad line is not skipped however short it is; it goes on to the damage check below.
    if (line.size() < 2 && got == NdbFile::kLine) continue;
    NdbFields fields;
    NdbSplit(line, &fields);
    // The first character of the first field picks the bucket. An empty field passes a zero
    // character, so no character is read from it.
    const size_t b = NdbBucketOf(fields[0].empty() ? '\0' : fields[0][0]);
    // A name needs its record: more names than records is a damaged file.
    if (got != NdbFile::kLine || fields.n < 2 || filled[b] >= records[b]) {
      f.ReportDamaged(false);
      table = {};
      return 0;
    }
    const std::string_view name = fields[1];
    // The slot is passed over, not reused: if the second of three lines has no name, the third
    // still names record 2.
    if (name.size() == 1) {  // the empty form: this record has no name
      ++filled[b];
      continue;
    }
    const NdbArena::Block<char> text = S().arena.Allocate<char>(name.size() + 1);
    if (!text.ptr) {
      table = {};
      NdbReport(k.memory, k.errorCaption);
      return 0;
    }
    std::memcpy(text.ptr, name.data(), name.size());
    // filled[b] is below records[b] here, so the bucket has a block and the index lies inside it.
    S().arena.Get(table.names[b], records[b])[filled[b]++] = text.ref;
  }
  return 1;
}

// The caption flag is true here, so even the "Warning" text for an early end appears under the
// error caption.
const NamesKind kAirportNames = {kNdbKindAirportNames,
                                 kNdbAirportBucketLineLength,
                                 "Error: invalid airport header file",
                                 "Error: invalid airport header file",
                                 "ERROR: Not enough memory for Airport Names Data Base.",
                                 "Warning: reached end of file before all airport names read",
                                 true,
                                 &NdbStore::airportNames,
                                 [] { return static_cast<const uint32_t*>(S().airports.count); },
                                 NdbReadAirportImages};
// An early end is shown under the warning caption, as the flag is false. A wrong kind tag and an
// unknown format tag have separate texts.
const NamesKind kVhfNames = {kNdbKindVhfNames,
                             kNdbBucketLineLength,
                             "Error: invalid vhf names header file",
                             "Error: invalid vhf header file",
                             "ERROR: Not enough memory for VHF Names Data Base.",
                             "Warning: reached end of file before all VHF names read",
                             false,
                             &NdbStore::vhfNames,
                             [] { return static_cast<const uint32_t*>(S().vhfs.count); },
                             NdbReadVhfImages};
const NamesKind kAdfNames = {kNdbKindAdfNames,
                             kNdbBucketLineLength,
                             "Error: invalid ndb names header file",
                             "Error: invalid ndb header file",
                             "ERROR: Not enough memory for ADF Names Data Base.",
                             "Warning: reached end of file before all ADF names read",
                             false,
                             &NdbStore::adfNames,
                             [] { return static_cast<const uint32_t*>(S().adfs.count); },
                             NdbReadAdfImages};

}  // namespace

int NDBreadAirportNames(const char* file) { return ReadNames(file, kAirportNames); }
int NDBreadVhfNames(const char* file) { return ReadNames(file, kVhfNames); }
int NDBreadAdfNames(const char* file) { return ReadNames(file, kAdfNames); }
