// The page manager in snapshots: the two CDU page states, its own fields and
// lines, then every page object in a fixed order that is not the order of the
// page ids. Member numbers count the saved members in declaration order; the
// transfers run in the record's own order (docs/snapshots.md).
#include <cstddef>

#include "fms/page_manager.h"
#include "snap/snap_transfer.h"

namespace {

// Fields of packed records are passed by address only.
#define PM_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

// Passes the reference's own address with SNAP_LINK, and its third argument is a record-kind
// letter where PM_SNAP passes a size. A Ref32 field sent through PM_SNAP would carry its size as
// the hint.
template <class T>
void Link(Ref32<T>& ref, int hint) {
  SNAPtransfer(static_cast<void*>(&ref), SNAP_LINK, hint);
}
// Walks the whole entries array and ignores the list's count, so the stretch a list takes in the
// record does not depend on how much of it is in use.
template <class T>
void Links(T& list, int hint) {
  for (auto& ref : list.entries) Link(ref, hint);
}

// These letters serve only as Link's hint. A list or field of one record type names that type; the
// fix, candidate and result references use kAny, and some have a kind saved close by, as holdFix
// has holdFixKind.
constexpr int kLeg = 'l';
constexpr int kAirport = 'A';
constexpr int kRunway = 'G';
constexpr int kProcedure = 'P';
constexpr int kTransition = 'q';
constexpr int kAny = '_';

// Member numbers of the page objects and small records, in transfer order.
constexpr int kObjectOrder[] = {
    67,  70, 73,  50, 76,  66, 69,  84,  72,  75, 85,  86,  87,  82,  88,  89,  90,  91, 92,  93, 94, 95,
    96,  97, 56,  99, 100, 43, 101, 102, 103, 80, 111, 104, 105, 77,  106, 81,  45,  49, 68,  71, 74, 60,
    115, 51, 107, 79, 44,  46, 58,  63,  64,  47, 98,  65,  112, 113, 114, 108, 109, 83, 110, 48, 78, 59};
// Catches an entry dropped from or added to the order, but not two swapped or one repeated. A
// deliberate change to the table needs this number changed with it.
static_assert(sizeof kObjectOrder / sizeof kObjectOrder[0] == 66);

// Page objects whose records files of version 9 and older do not hold: the
// writer left them out until version 10, so an older file is read without
// them instead of out of place.
constexpr int kObjectsFromVersion10[] = {43, 44, 46, 47, 50, 56, 65, 75,  79,  80, 82,
                                         83, 85, 87, 90, 91, 92, 94, 103, 107, 113};

// Answers for page objects only. With SnapVersion 9, member 43 gives false and member 67 true;
// from 10 on the table is not consulted and the answer is true for any member.
bool InFileVersion(int member) {
  if (SnapVersion > 9) return true;
  for (int m : kObjectsFromVersion10)
    if (m == member) return false;
  return true;
}

}  // namespace

// The sequence of calls is the layout of the state block. It holds no version test, so inserting,
// removing or moving a field shifts what follows for files of every version. CPAGEMGR::Snap runs
// it twice, left CDU first.
int CduPageState::Snap() {
  PM_SNAP(depArrCurrentPage, SNAP_BYTES);
  PM_SNAP(stepRow, SNAP_BYTES);
  PM_SNAP(currentPageName, SNAP_BYTES);
  PM_SNAP(currentPageId, SNAP_INT16);
  Link(depArrAirport, kAirport);
  PM_SNAP(depArrDirection, SNAP_BYTES);
  PM_SNAP(depArrMode, SNAP_BYTES);
  PM_SNAP(byte63, SNAP_BYTES);
  PM_SNAP(directLegTrueCourse, SNAP_FLOAT);
  PM_SNAP(directLegCourse, SNAP_FLOAT);
  PM_SNAP(interceptCourse, SNAP_FLOAT);
  PM_SNAP(directMode, SNAP_BYTES);
  Link(directLeg, kLeg);
  PM_SNAP(directPending, SNAP_BYTES);
  PM_SNAP(directMade, SNAP_BYTES);
  PM_SNAP(interceptSelected, SNAP_BYTES);
  PM_SNAP(byte83, SNAP_BYTES);
  PM_SNAP(extensionDistance, SNAP_FLOAT);
  PM_SNAP(byte62, SNAP_BYTES);
  Link(copiedFix, kAny);
  Link(copiedLeg, kLeg);
  PM_SNAP(execLamp, SNAP_BYTES);
  PM_SNAP(byte61, SNAP_BYTES);
  Link(holdFix, kAny);
  PM_SNAP(holdFixKind, SNAP_BYTES);
  Link(holdLeg, kLeg);
  PM_SNAP(holdSelect, SNAP_BYTES);
  PM_SNAP(legPageNumber, SNAP_BYTES);
  PM_SNAP(holdFixText, SNAP_BYTES);
  PM_SNAP(legPageCount, SNAP_BYTES);
  // Every entry of the six selection lists, whatever their counts say.
  Links(approachList, kProcedure);             // #76
  Links(procedureList77, kProcedure);          // #78
  Links(approachTransitionList, kTransition);  // #74
  Links(procedureList, kProcedure);            // #70
  Links(runwayList, kRunway);                  // #72
  Links(transitionList, kTransition);          // #68
  PM_SNAP(word47, SNAP_INT16);
  PM_SNAP(word48, SNAP_INT16);
  PM_SNAP(identReturnPage, SNAP_INT32);
  // The six counts come apart from their lists but in the same order, with word46 splitting them
  // three and three. A list's entries and its count must therefore be kept in step at two places.
  PM_SNAP(approachList.count, SNAP_BYTES);
  PM_SNAP(procedureList77.count, SNAP_BYTES);
  PM_SNAP(approachTransitionList.count, SNAP_BYTES);
  PM_SNAP(word46, SNAP_INT16);
  PM_SNAP(procedureList.count, SNAP_BYTES);
  PM_SNAP(runwayList.count, SNAP_BYTES);
  PM_SNAP(transitionList.count, SNAP_BYTES);
  PM_SNAP(previousPageName, SNAP_BYTES);
  PM_SNAP(previousPageId, SNAP_INT16);
  PM_SNAP(depArrPageCount, SNAP_BYTES);
  PM_SNAP(byte81, SNAP_BYTES);
  PM_SNAP(page20ExecArmed, SNAP_BYTES);
  PM_SNAP(byte45, SNAP_BYTES);
  PM_SNAP(byte55, SNAP_BYTES);
  Link(record51, kAny);
  PM_SNAP(byte58, SNAP_BYTES);
  PM_SNAP(byte59, SNAP_BYTES);
  Link(runway56, kRunway);
  Link(record52, kAny);
  PM_SNAP(byte53, SNAP_BYTES);
  PM_SNAP(byte54, SNAP_BYTES);
  PM_SNAP(routePage, SNAP_BYTES);
  PM_SNAP(routePageCount, SNAP_BYTES);
  PM_SNAP(routeIndex, SNAP_BYTES);
  PM_SNAP(byte82, SNAP_BYTES);
  PM_SNAP(text50, SNAP_BYTES);
  PM_SNAP(int85, SNAP_INT32);
  PM_SNAP(pendingEntryKind, SNAP_BYTES);
  PM_SNAP(text27, SNAP_BYTES);
  PM_SNAP(byte28, SNAP_BYTES);
  PM_SNAP(byte35, SNAP_BYTES);
  Link(pendingLeg, kLeg);
  // Both references of a candidate go together before the next candidate; the kinds of the
  // candidates follow as one block after pendingLineKey.
  for (auto& pair : identCandidates) {
    Link(pair[0], kAny);
    Link(pair[1], kAny);
  }
  PM_SNAP(pendingLineKey, SNAP_BYTES);
  PM_SNAP(identCandidateKinds, SNAP_BYTES);
  PM_SNAP(identFirstRow, SNAP_BYTES);
  PM_SNAP(identCount, SNAP_BYTES);
  PM_SNAP(identListIndex, SNAP_BYTES);
  PM_SNAP(int29, SNAP_INT32);
  PM_SNAP(int30, SNAP_INT32);
  PM_SNAP(pendingEntry, SNAP_BYTES);
  PM_SNAP(identStatus, SNAP_BYTES);
  Link(identResult[0], kAny);
  Link(identResult[1], kAny);
  PM_SNAP(identResultKind, SNAP_BYTES);
  // The fix being defined (#57).
  PM_SNAP(fix57.bearing, SNAP_FLOAT);
  // The fix goes field by field because its floats, integers and bytes take different transfer
  // kinds; value13 is a 16-bit integer between two floats.
  PM_SNAP(fix57.value13, SNAP_INT16);
  PM_SNAP(fix57.variation, SNAP_FLOAT);
  PM_SNAP(fix57.distance, SNAP_FLOAT);
  PM_SNAP(fix57.elevation, SNAP_INT32);
  PM_SNAP(fix57.name, SNAP_BYTES);
  PM_SNAP(fix57.latitude, SNAP_FLOAT);
  PM_SNAP(fix57.value11, SNAP_INT32);
  PM_SNAP(fix57.longitude, SNAP_FLOAT);
  PM_SNAP(fix57.value12, SNAP_FLOAT);
  PM_SNAP(fix57.referenceIdent, SNAP_BYTES);
  PM_SNAP(fix57.flag9, SNAP_BYTES);
  PM_SNAP(fix57.flag4, SNAP_BYTES);
  PM_SNAP(byte60, SNAP_BYTES);
  return 1;
}

// One entry of the saved-route list, with the destination's fields ahead of the origin's. Unused
// entries are transferred too, since the caller does not look at the count.
int SavedRouteEntry::Snap() {
  PM_SNAP(destinationIdent, SNAP_BYTES);
  PM_SNAP(destinationLatitude, SNAP_FLOAT);
  PM_SNAP(destinationLongitude, SNAP_FLOAT);
  PM_SNAP(destinationKind, SNAP_BYTES);
  PM_SNAP(fileName, SNAP_BYTES);
  PM_SNAP(routeName, SNAP_BYTES);
  PM_SNAP(originIdent, SNAP_BYTES);
  PM_SNAP(originLatitude, SNAP_FLOAT);
  PM_SNAP(originLongitude, SNAP_FLOAT);
  PM_SNAP(originKind, SNAP_BYTES);
  PM_SNAP(formTag, SNAP_BYTES);
  return 1;
}

// Reached at member 49's turn in kObjectOrder; the fields run 5, 4, 2, 1, 3 rather than by their
// numbers.
int PageMgrValues::Snap() {
  PM_SNAP(value5, SNAP_INT32);
  PM_SNAP(byte4, SNAP_BYTES);
  PM_SNAP(value2, SNAP_INT32);
  PM_SNAP(value1, SNAP_INT32);
  PM_SNAP(byte3, SNAP_BYTES);
  return 1;
}

// Called twice in a row for member 60 and twice for member 59, which closes the object order.
int PageMgrFixEntry::Snap() {
  PM_SNAP(latitude, SNAP_FLOAT);
  PM_SNAP(longitude, SNAP_FLOAT);
  PM_SNAP(ident, SNAP_BYTES);
  PM_SNAP(flag, SNAP_BYTES);
  return 1;
}

// Tests the version itself because member 115 does not pass through InFileVersion. With
// SnapVersion 7 or lower nothing is transferred and the flags keep the values they had.
int PageMgrFlags::Snap() {
  if (SnapVersion <= 7) return 1;
  for (int i : {2, 0, 3, 1, 4}) PM_SNAP(flags[i], SNAP_FLAGS);
  return 1;
}

// Returns the first object registered under the number, or null. Objects added with member 0 are
// not reached, as kObjectOrder contains no 0.
CduPage* CPAGEMGR::SnapObject(int member) const {
  for (const Owned& o : objects_)
    if (o.member == member) return o.object.get();
  return nullptr;
}

// Three version steps shape the record: members 37-39 need a version above 3, members 1-3 and 115
// one above 7, and the objects in kObjectsFromVersion10 one above 9. A version 5 record thus has
// 37-39 but none of the others.
int CPAGEMGR::Snap() {
  leftState.Snap();
  rightState.Snap();
  PM_SNAP(execModified, SNAP_BYTES);                // #6
  PM_SNAP(handlerInts[0], SNAP_INT32);              // #4
  PM_SNAP(handlerByte57, SNAP_BYTES);               // #57
  PM_SNAP(savedRouteTarget, SNAP_BYTES);            // #42
  // All ten entries go; the count that says how many are valid, #41, comes much later.
  for (SavedRouteEntry& e : savedRoutes) e.Snap();  // #40
  PM_SNAP(handlerBytes52[3], SNAP_BYTES);           // #55
  PM_SNAP(handlerInts[1], SNAP_INT32);              // #5
  PM_SNAP(selectedPerfValue, SNAP_FLOAT);           // #7
  PM_SNAP(pageValues[0], SNAP_FLOAT);               // #8
  if (SnapVersion > 3) {
    PM_SNAP(handlerFlags[1], SNAP_FLAGS);  // #38
    PM_SNAP(handlerFlags[2], SNAP_FLAGS);  // #39
  }
  // Members 16-36 are handlerBytes[0-20].
  PM_SNAP(handlerBytes[9], SNAP_BYTES);   // #25
  PM_SNAP(handlerBytes[20], SNAP_FLAGS);  // #36
  // Subtracting 16 turns a member number into its index, so 28 is handlerBytes[12]. Members 25, 36
  // and 31 and the run 16-24 have their own lines, which together cover the 21 bytes once.
  for (int m : {28, 27, 26, 30, 33, 35, 32, 34, 29}) PM_SNAP(handlerBytes[m - 16], SNAP_BYTES);
  if (SnapVersion > 3) PM_SNAP(handlerFlags[0], SNAP_FLAGS);  // #37
  PM_SNAP(handlerBytes[15], SNAP_BYTES);                      // #31
  // Member m is optionFlags[m - 11]. The five run 13, 14, 11, 15, 12, with the lamp marker after
  // the first.
  PM_SNAP(optionFlags[2], SNAP_BYTES);                        // #13
  PM_SNAP(lampChangeMarker, SNAP_BYTES);                      // #10
  PM_SNAP(optionFlags[3], SNAP_BYTES);                        // #14
  PM_SNAP(optionFlags[0], SNAP_BYTES);                        // #11
  PM_SNAP(optionFlags[4], SNAP_BYTES);                        // #15
  PM_SNAP(optionFlags[1], SNAP_BYTES);                        // #12
  for (int m = 17; m <= 24; ++m) PM_SNAP(handlerBytes[m - 16], SNAP_BYTES);
  PM_SNAP(handlerBytes[0], SNAP_BYTES);    // #16
  PM_SNAP(handlerBytes52[2], SNAP_BYTES);  // #54
  PM_SNAP(handlerBytes52[1], SNAP_BYTES);  // #53
  PM_SNAP(handlerBytes52[0], SNAP_BYTES);  // #52
  PM_SNAP(handlerByte116, SNAP_BYTES);     // #116
  PM_SNAP(savedRouteCount, SNAP_INT32);    // #41
  PM_SNAP(pageValues[1], SNAP_FLOAT);      // #9
  PM_SNAP(handlerBytes61[1], SNAP_BYTES);  // #62
  PM_SNAP(handlerBytes61[0], SNAP_BYTES);  // #61

  // Objects of pages whose handler is not built yet transfer nothing; their
  // turn in the order stays.
  for (int member : kObjectOrder) {
    // Four numbers in the order, 49, 59, 60 and 115, are the manager's own records and not page
    // objects, so looking them up in objects_ would not find them.
    switch (member) {
      case 49:
        values.Snap();
        break;
      case 59:
        for (PageMgrFixEntry& e : fixEntries59) e.Snap();
        break;
      case 60:
        for (PageMgrFixEntry& e : fixEntries60) e.Snap();
        break;
      case 115:
        flags.Snap();
        break;
      default:
        // An object is passed over when none is registered under the number or when the file's
        // version predates its record. With version 9, member 50 is skipped and the next transfer
        // is 76's.
        if (CduPage* object = SnapObject(member); object && InFileVersion(member)) object->Snap();
        break;
    }
  }
  // Declared first but transferred last, after the objects. For version 7 and older these three
  // keep their present values.
  if (SnapVersion > 7) {
    PM_SNAP(handlerFlagsV8[0], SNAP_FLAGS);  // #1
    PM_SNAP(handlerFlagsV8[1], SNAP_FLAGS);  // #2
    PM_SNAP(handlerIntV8, SNAP_INT32);       // #3
  }
  return 1;
}
