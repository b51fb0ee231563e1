#pragma once
// The text form's "group line, then its member lines": the airport groups of
// gates, runways, ILS, procedures and markers, airways with their fixes,
// company routes with their elements, and inside a procedure file each
// procedure with its transitions and each transition with its legs. One
// reader walks them all: it skips short group lines, warns about a member
// line where a group line belongs, and ends a group at the first line that
// is not one of its members.
#include <cstdint>
#include <string>
#include <string_view>

#include "ndb/loader_io.h"

// How a walk ends, and what a callback tells the walk.
enum class NdbWalk {
  kGoOn,        // callback: carry on
  kDone,        // every announced line was read
  kEnd,         // the file ended where a group line belongs
  kEndInGroup,  // the file ended among a group's member lines
  kDamaged,     // callback: the line does not fit (the walk reports it and fails)
  kFailed,      // reported; the reader fails
  kEnded,       // an early end was reported; the reader ends with success
};

// The member lines of one group.
struct NdbMembers {
  uint32_t count = 0;      // member lines announced
  std::string_view stray;  // warning for a line that is no member; it ends the group
  // A member line starts with '@', or, with byOwner, its first field begins
  // from its second character with the owner's name.
  bool byOwner = false;
  std::string_view owner;
  bool strayStartsNext = false;  // that line is read again as the next group line (else it is used up)
  bool drop = false;             // the lines are read and ignored (a group of an unknown airport)

  static NdbMembers AtSign(uint32_t count, std::string_view stray) {
    NdbMembers m;
    m.count = count;
    m.stray = stray;
    return m;
  }
  static NdbMembers Of(std::string_view owner, uint32_t count, std::string_view stray) {
    NdbMembers m = AtSign(count, stray);
    m.byOwner = true;
    m.owner = owner;
    return m;
  }
};

namespace ndb_detail {
inline bool IsMember(std::string_view line, const NdbFields& fields, const NdbMembers& m) {
  if (!m.byOwner) return !line.empty() && line[0] == '@';
  const std::string_view first = fields[0];
  return !first.empty() && first.substr(1, m.owner.size()) == m.owner;
}
}  // namespace ndb_detail

// Reads the member lines of one group; member(fields, i) takes the i-th.
template <class Member>
NdbWalk NdbReadMembers(NdbFile& f, const NdbMembers& m, Member member) {
  for (uint32_t i = 0; i < m.count; ++i) {
    std::string_view line;
    const NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) return NdbWalk::kEndInGroup;
    if (got != NdbFile::kLine) {
      f.ReportDamaged(false);
      return NdbWalk::kFailed;
    }
    if (m.drop) continue;
    NdbFields fields;
    NdbSplit(line, &fields);
    if (!ndb_detail::IsMember(line, fields, m)) {
      NdbReport(std::string(m.stray));
      if (m.strayStartsNext) f.Unread();
      return NdbWalk::kDone;
    }
    const NdbWalk w = member(static_cast<const NdbFields&>(fields), i);
    if (w == NdbWalk::kDamaged) {
      f.ReportDamaged(false);
      return NdbWalk::kFailed;
    }
    if (w != NdbWalk::kGoOn) return w;
  }
  return NdbWalk::kDone;
}

// Reads count group lines, each followed by its member lines. A line shorter
// than 2 characters uses up one of the count; a line starting with '@' where
// a group line belongs is reported with memberFirst and skipped.
// group(fields, g, &members) takes the g-th group line and announces its
// members; member(fields, i) takes its i-th member line.
template <class Group, class Member>
NdbWalk NdbReadGroups(NdbFile& f, uint32_t count, std::string_view memberFirst, Group group, Member member) {
  for (uint32_t g = 0; g < count; ++g) {
    std::string_view line;
    const NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) return NdbWalk::kEnd;
    if (got != NdbFile::kLine) {
      f.ReportDamaged(false);
      return NdbWalk::kFailed;
    }
    if (line.size() < 2) continue;
    if (line[0] == '@') {
      NdbReport(std::string(memberFirst));
      continue;
    }
    NdbFields fields;
    NdbSplit(line, &fields);
    NdbMembers members;
    NdbWalk w = group(static_cast<const NdbFields&>(fields), g, &members);
    if (w == NdbWalk::kDamaged) {
      f.ReportDamaged(false);
      return NdbWalk::kFailed;
    }
    if (w != NdbWalk::kGoOn) return w;
    w = NdbReadMembers(f, members, member);
    if (w != NdbWalk::kDone) return w;
  }
  return NdbWalk::kDone;
}
