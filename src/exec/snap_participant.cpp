#include "exec/snap_participant.h"

#include <string_view>

#include "exec/fixed_text.h"

SnapParticipantRec* SnapParticipantList = nullptr;

namespace {

void Append(SnapParticipantRec* rec) {
  SnapParticipantRec** link = &SnapParticipantList;
  while (*link) link = &(*link)->next;
  *link = rec;
}

// Next token of text at pos, separated by runs of '@'; empty when none is left.
std::string_view NextToken(std::string_view text, size_t* pos) {
  while (*pos < text.size() && text[*pos] == '@') ++*pos;
  const size_t start = *pos;
  while (*pos < text.size() && text[*pos] != '@') ++*pos;
  return text.substr(start, *pos - start);
}

}  // namespace

bool SnapSplitName(const char* name, std::string* className, std::string* instanceName) {
  if (!name) return false;
  char copy[kSnapMaxRegistrationName + 1];
  const std::string_view text(copy, TextCopy(copy, name));
  size_t pos = 0;
  const std::string_view cls = NextToken(text, &pos);
  const std::string_view inst = NextToken(text, &pos);
  // A half longer than a directory can hold would make a file that cannot be
  // read back; such an object is kept out of snapshots like an unnamed one.
  if (cls.empty() || inst.empty() || cls.size() > kSnapMaxName || inst.size() > kSnapMaxName) return false;
  className->assign(cls);
  instanceName->assign(inst);
  return true;
}

CSnapParticipant::CSnapParticipant() {
  auto* rec = new SnapParticipantRec;
  rec->participant = this;
  Append(rec);
}

CSnapParticipant::CSnapParticipant(const char* name) {
  if (!name) return;
  auto* rec = new SnapParticipantRec;
  rec->participant = this;
  if (!SnapSplitName(name, &rec->className, &rec->instanceName)) {
    rec->className.clear();
    rec->instanceName.clear();
  }
  Append(rec);
}

CSnapParticipant::~CSnapParticipant() {
  for (SnapParticipantRec** link = &SnapParticipantList; *link; link = &(*link)->next) {
    if ((*link)->participant == this) {
      SnapParticipantRec* rec = *link;
      *link = rec->next;
      delete rec;
      return;
    }
  }
}

int CSnapParticipant::Snap() { return 1; }

int SNAPcallAll() {
  for (SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) rec->participant->Snap();
  return 0;
}

int SNAPlistNames(std::vector<SnapNamePair>* names, int32_t* count) {
  for (const SnapParticipantRec* rec = SnapParticipantList; rec; rec = rec->next) {
    if (names) names->push_back({rec->className, rec->instanceName});
    if (count) ++*count;
  }
  return 1;
}
