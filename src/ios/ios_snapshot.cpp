// The instructor station's snapshot record: its own table of named items,
// its flags, its page controls and its whole published block, so that a
// restored snapshot brings back every switch and failure item as it was.
// A restore reads into copies and takes them over only when the counts and
// item numbers are within the table and every number read is finite.
#include <cstring>
#include <memory>
#include <vector>

#include "ios/failure_record.h"
#include "ios/ios_snapshot.h"
#include "ios/ios_station.h"
#include "snap/snap_transfer.h"

namespace {

// The calls do not say which way the data goes: SNAPtransfer saves or restores according to the
// snapshot module's state, so one sequence of calls describes both. A null pointer goes with
// SNAP_SKIP only, which passes over bytes the record holds and the station does not keep.
void Bytes(void* p, int kind, int size) { SNAPtransfer(p, kind, size); }
template <class T>
void At(T& record, size_t offset, int kind, int size) {
  // Members are reached by byte offset, so a nested member can be addressed as the sum of its
  // parent's offset and its own, as ConditionRecord does.
  SNAPtransfer(reinterpret_cast<uint8_t*>(&record) + offset, kind, size);
}

// One failure condition takes 53 bytes: five 4-byte values, an 8-byte double and 25 raw bytes. The
// parameter at is the condition's offset within the whole named item record, not within its
// itemData.
void ConditionRecord(NamedItemRecord& r, size_t at) {
  At(r, at + offsetof(FailureCondition, enabled), SNAP_VALUE32, 4);
  At(r, at + offsetof(FailureCondition, altitudeUnit), SNAP_VALUE32, 4);
  At(r, at + offsetof(FailureCondition, direction), SNAP_VALUE32, 4);
  At(r, at + offsetof(FailureCondition, speedKind), SNAP_VALUE32, 4);
  At(r, at + offsetof(FailureCondition, timeUnit), SNAP_VALUE32, 4);
  At(r, at + offsetof(FailureCondition, elapsed), SNAP_DOUBLE, 8);
  At(r, at + offsetof(FailureCondition, threshold), SNAP_BYTES, 25);
}

// FailureItemData lies inside the named item at this offset; its member offsets are added to it.
constexpr size_t kData = offsetof(NamedItemRecord, itemData);

}  // namespace

// The order and sizes of these calls are the stored format, so a call moved, added or resized
// shifts whatever follows it in the record. The same routine serves the station's own items and
// the block's itemTable.
void IosSnapNamedItem(NamedItemRecord& r) {
  if (SnapVersion >= 4) {
    At(r, kData + offsetof(FailureItemData, listed), SNAP_VALUE32, 4);
    At(r, offsetof(NamedItemRecord, number), SNAP_INT32, 4);
    At(r, kData + offsetof(FailureItemData, groupOpen), SNAP_INT32, 4);
    // The order speed, altitude, time is the record's. The three conditions give 3 x 53 = 159
    // bytes, which with the four other 4-byte values makes 175.
    for (size_t c : {offsetof(FailureItemData, speed), offsetof(FailureItemData, altitude),
                     offsetof(FailureItemData, time)})
      ConditionRecord(r, kData + c);
    At(r, offsetof(NamedItemRecord, state), SNAP_INT32, 4);
    return;
  }
  // Before version 4 the item holds 20 bytes that have no place here: 4 + 4, then 8 + 4 after
  // listed. They must still be passed over, or number would be read from the wrong position. The
  // conditions keep the values the record had before the restore.
  Bytes(nullptr, SNAP_SKIP, 4);
  Bytes(nullptr, SNAP_SKIP, 4);
  At(r, kData + offsetof(FailureItemData, listed), SNAP_VALUE32, 4);
  Bytes(nullptr, SNAP_SKIP, 8);
  Bytes(nullptr, SNAP_SKIP, 4);
  At(r, offsetof(NamedItemRecord, number), SNAP_INT32, 4);
  At(r, kData + offsetof(FailureItemData, groupOpen), SNAP_INT32, 4);
  At(r, offsetof(NamedItemRecord, state), SNAP_INT32, 4);
}

void IosSnapControl(IosControl& c) {
  // Nothing is transferred for these versions, so a restore leaves the control as it was. Snap
  // passes over the bytes that such files hold in the controls' place.
  if (SnapVersion <= 6) return;
  Bytes(&c.enabled, SNAP_FLAGS, 1);
  Bytes(&c.toggle, SNAP_FLAGS, 1);
  Bytes(&c.visible, SNAP_FLAGS, 1);
  Bytes(&c.state, SNAP_INT32, 4);
  Bytes(&c.displayValue, SNAP_INT32, 4);
}

// The sequence follows the record and not the layout of CIOSOutput, so neighbouring lines may be
// far apart in the block. Two version tests on pressurePa and furtherFieldValue and one on
// displayUnitSwitch decide what an older file contains; a field it lacks keeps its value.
void IosSnapOutput(CIOSOutput& o) {
  for (NamedItemRecord& r : o.itemTable) IosSnapNamedItem(r);
  const auto flag = [](uint8_t& b) { Bytes(&b, SNAP_FLAGS, 1); };
  uint8_t* raw = reinterpret_cast<uint8_t*>(&o);
  // Bytes without a member name are reached by their literal offset in the block. Named fields
  // follow a change of the structure, these numbers do not: inserting a member ahead of them would
  // make them address other data.
  const auto reserved = [&](size_t offset) { Bytes(raw + offset, SNAP_FLAGS, 1); };
  flag(o.optionStatesB[5]);
  flag(o.stationSwitch563516);
  flag(o.optionStateB8);
  flag(o.optionStatesB[2]);
  flag(o.fastTime);
  reserved(125);
  flag(o.weatherSetPulse);
  reserved(127);
  flag(o.stationPulse563469);
  reserved(128), reserved(129), reserved(130);
  flag(o.stationPulse1423);
  reserved(131), reserved(132);
  flag(o.stationPulse563468);
  reserved(134), reserved(137);
  flag(o.engineCommand);
  flag(o.autoflightCommand);
  flag(o.pageModeLatch);
  // The size is the byte count of the whole array: fifteen one-byte flags go in one transfer.
  Bytes(o.optionSwitchesA, SNAP_FLAGS, 15);
  flag(o.stationFlag366);
  reserved(367);
  flag(o.stationFlag368);
  flag(o.namedItemFlag1);
  flag(o.namedItemFlag2);
  flag(o.optionStatesB[7]);
  flag(o.panelCommand);
  flag(o.simSwitch555);
  flag(o.freeze);
  flag(o.simSwitch557);
  reserved(558);
  flag(o.simSwitch559);
  flag(o.simSwitch560);
  flag(o.optionStatesB[3]);
  flag(o.optionStatesB[1]);
  flag(o.fmcRepositionTrigger);
  flag(o.restoreSwitch);
  flag(o.optionStatesB[6]);
  flag(o.stationSwitch832);
  flag(o.iruCommand);
  reserved(833);
  flag(o.optionStatesB[4]);
  flag(o.reposition);
  reserved(875);
  flag(o.simSwitch876);
  reserved(880), reserved(877);
  flag(o.displaySwitch);
  Bytes(o.optionSwitchesB, SNAP_FLAGS, 15);
  reserved(879);
  flag(o.stationFlag881);
  flag(o.stationFlag882);
  flag(o.massUnitFlag);
  flag(o.snapRestoreRequest);
  flag(o.snapSaveRequest);
  flag(o.aeroCommandB);
  reserved(1413);
  flag(o.aeroCommandA);
  flag(o.optionStatesB[0]);
  // Files up to version 7 end the flags without this byte; reading it from them would shift the
  // doubles that follow.
  if (SnapVersion > 7) flag(o.displayUnitSwitch);

  const auto real = [](void* d) { Bytes(d, SNAP_DOUBLE, 8); };
  real(&o.refRunwayElevation);
  Bytes(raw + 563528, SNAP_DOUBLE, 8);
  real(&o.refRunwayLatitude);
  real(&o.refRunwayLongitude);
  real(&o.posRunwayElevation);
  real(&o.posRunwayLatitude);
  real(&o.posRunwayLongitude);
  // Version 1 files hold neither this value nor furtherFieldValue below.
  if (SnapVersion > 1) real(&o.pressurePa);
  real(&o.pressureInHg);
  real(&o.pressureHpa);
  // Ten doubles, bytes 371 to 450 of the block. The start is not a multiple of 8, so the run is
  // handed over as raw bytes and not through a double pointer.
  Bytes(raw + 371, SNAP_DOUBLE, 80);  // editorValues3 and the reserved run after it
  Bytes(o.optionValues2, SNAP_DOUBLE, 40);
  if (SnapVersion > 1) real(&o.furtherFieldValue);
  real(&o.massValue3);
  real(&o.massValue1);
  real(&o.massValue2);
  real(&o.repositionAltitude);
  real(&o.repositionHeading);
  real(&o.repositionLatitude);
  real(&o.repositionLongitude);
  real(&o.repositionSpeed);
  Bytes(raw + 1414, SNAP_DOUBLE, 8);
  Bytes(o.optionValues, SNAP_DOUBLE, 80);

  Bytes(&o.weatherInt, SNAP_INT32, 4);
  Bytes(o.weatherTableA, SNAP_INT32, 24);
  Bytes(o.weatherTableB, SNAP_INT32, 24);
  Bytes(o.weatherTableC, SNAP_INT32, 24);
  Bytes(&o.itemCount, SNAP_INT32, 4);
  Bytes(&o.optionCountA, SNAP_INT32, 4);
  Bytes(&o.optionCountB, SNAP_INT32, 4);
  for (size_t at : {884u, 888u, 892u, 896u}) Bytes(raw + at, SNAP_INT32, 4);

  // The texts are transferred at a fixed length, whatever the length of their content, so the
  // record's size does not depend on the names in it.
  Bytes(o.refAirportIdent, SNAP_BYTES, 10);
  Bytes(o.refRunwayIdent, SNAP_BYTES, 100);
  Bytes(o.posRunwayIdent, SNAP_BYTES, 100);
  Bytes(o.snapFolder, SNAP_BYTES, 255);
  Bytes(o.snapFileName, SNAP_BYTES, 255);
}

namespace {

// The station's table and block as a restore reads them.
struct StationImage {
  // Both parts are on the heap because of their size: the published block alone is more than
  // 563,000 bytes, too much to place on the stack without care.
  std::unique_ptr<NamedItemRecord[]> items = std::make_unique<NamedItemRecord[]>(kIosNamedItems);
  std::unique_ptr<CIOSOutput> out = std::make_unique<CIOSOutput>();
};

}  // namespace

// Saves the live state directly, or restores through copies that replace it only after the checks.
// Each path returns 1, a failed or refused restore included, so the result does not tell the
// caller whether anything was taken over.
int IosStation::Snap() {
  // The controls of the record, in its order; the ones the station has no
  // other name for stand where the record keeps its further page controls.
  IosFailures& f = failures;
  // The lists hold pointers to the live controls. Their order is the order in the file, as in the
  // ground switches, which stand as 4, then 3, 1, 0, 2; sorting them would give each control
  // another one's state.
  IosControl* first[] = {&fastTimeControl, &groundSwitch[4], &options.singleA};
  std::vector<IosControl*> run1(std::begin(first), std::end(first));
  for (IosControl& c : options.switchA) run1.push_back(&c);
  for (IosControl* c : {&guidanceControl,
                        &groundSwitch[3],
                        &groundSwitch[1],
                        &groundSwitch[0],
                        &groundSwitch[2],
                        &engineCommandControl,
                        &autoflightCommandControl,
                        &quickSwitchA,
                        &freezeControl,
                        &quickSwitchB,
                        &quickSwitchC,
                        &quickAllControl,
                        &simSwitch876Control,
                        &iruCommandControl,
                        &f.altCondControl,
                        &f.altRawUnitControl,
                        &f.altAboveControl,
                        &f.altBelowControl,
                        &f.altMetricControl,
                        &f.speedCondControl,
                        &f.speedAboveControl,
                        &f.speedBelowControl,
                        &f.timeCondControl,
                        &f.timeAtLeastControl,
                        &f.timeMinutesControl,
                        &f.timeSecondsControl,
                        &repositionControl,
                        &restoreControl})
    run1.push_back(c);
  // The second run is separate because the published block lies between the two in the record.
  std::vector<IosControl*> run2 = {&lessonLoadedControl, &options.singleB};
  for (IosControl& c : options.switchB) run2.push_back(&c);
  run2.push_back(&tooltipControl);
  run2.push_back(&envLockedControl);

  // Flags the station derives each frame from its settings are carried
  // as they were published; a restore has nothing to bring back for them.
  uint8_t flags[11] = {0,
                       aeroCommandBFlag,
                       stationBytes[3],
                       stationBytes[0],
                       stationBytes[1],
                       stationBytes[2],
                       out.panelCommand,
                       0,
                       out.stationFlag881,
                       out.stationFlag882,
                       aeroCommandAFlag};

  // One sequence for both directions; the caller decides whether the pointers lead to live state
  // or to copies. The lengths come from run1 and run2, so c1 and c2 must have as many entries as
  // those.
  const auto transfer = [&](NamedItemRecord* items, CIOSOutput& o, uint8_t* fl, IosControl* const* c1,
                            IosControl* const* c2, int32_t* count, int32_t* mode) {
    for (int32_t i = 0; i < kIosNamedItems; ++i) IosSnapNamedItem(items[i]);
    for (int i = 0; i < 11; ++i) Bytes(&fl[i], SNAP_FLAGS, 1);
    // Before version 7 a twelfth byte follows the eleven flags.
    if (SnapVersion < 7) Bytes(nullptr, SNAP_SKIP, 1);
    for (size_t i = 0; i < run1.size(); ++i) IosSnapControl(*c1[i]);
    IosSnapOutput(o);
    // Older files have 64 bytes here and 60 more after the count. They are skipped so that count
    // and mode are read from their own places.
    if (SnapVersion < 7) Bytes(nullptr, SNAP_SKIP, 60), Bytes(nullptr, SNAP_SKIP, 4);
    for (size_t i = 0; i < run2.size(); ++i) IosSnapControl(*c2[i]);
    Bytes(count, SNAP_INT32, 4);
    if (SnapVersion < 7) Bytes(nullptr, SNAP_SKIP, 60);
    Bytes(mode, SNAP_INT32, 4);
  };

  if (!SNAPrestoring()) {
    // Locals are passed because the transfer needs 32-bit integers it can write to; when saving,
    // their values are not taken back.
    int32_t count = f.count, mode = pageMode;
    transfer(f.items.get(), out, flags, run1.data(), run2.data(), &count, &mode);
    return 1;
  }

  // Restoring: into copies of the live state, so that what the file does
  // not hold (names, descriptions, the rest of each record) stays.
  const uint32_t nonFinite = SNAPnonFiniteReads();
  StationImage image;
  std::memcpy(image.items.get(), f.items.get(), sizeof(NamedItemRecord) * kIosNamedItems);
  *image.out = out;
  std::vector<IosControl> copy1, copy2;
  for (IosControl* c : run1) copy1.push_back(*c);
  for (IosControl* c : run2) copy2.push_back(*c);
  // The addresses are taken only after the copies are complete: a push_back that enlarges the
  // vector moves its elements and would leave earlier pointers dangling.
  std::vector<IosControl*> p1, p2;
  for (IosControl& c : copy1) p1.push_back(&c);
  for (IosControl& c : copy2) p2.push_back(&c);
  int32_t count = f.count, mode = pageMode;
  transfer(image.items.get(), *image.out, flags, p1.data(), p2.data(), &count, &mode);
  // A failed read leaves through here with nothing taken over; what was read so far went into the
  // copies and the local flags.
  if (SNAPfailed()) return 1;
  // Counts and numbers are used as lengths and indices: a record whose
  // values lie outside the table is refused whole.
  bool sound = SNAPnonFiniteReads() == nonFinite;
  // A count may equal the table's size, since it is a length. The item numbers checked below must
  // stay under it, since they are indices.
  sound = sound && count >= 0 && count <= kIosNamedItems && image.out->itemCount >= 0 &&
          image.out->itemCount <= kIosNamedItems && image.out->optionCountA >= 0 &&
          image.out->optionCountA <= static_cast<int32_t>(kIosOptionEntries) &&
          image.out->optionCountB >= 0 && image.out->optionCountB <= static_cast<int32_t>(kIosOptionEntries);
  // Both tables are checked, the station's own and the block's, and the loop ends at the first bad
  // number.
  for (int32_t i = 0; sound && i < kIosNamedItems; ++i)
    sound = image.items[i].number >= 0 && image.items[i].number < kIosNamedItems &&
            image.out->itemTable[i].number >= 0 && image.out->itemTable[i].number < kIosNamedItems;
  if (!sound) {
    SNAPreportRefused("CIOS");
    return 1;
  }
  std::memcpy(f.items.get(), image.items.get(), sizeof(NamedItemRecord) * kIosNamedItems);
  // The count was accepted up to the size of the table but is held to kIosMaxNamedItems here, so a
  // larger accepted count is cut and not refused.
  f.count = count < kIosMaxNamedItems ? count : kIosMaxNamedItems;
  // The block is assigned in place, so its address stays the same for whoever reads it.
  out = *image.out;
  // Whole controls are copied back. Members the record does not hold came from the live control a
  // moment ago and are therefore unchanged.
  for (size_t i = 0; i < run1.size(); ++i) *run1[i] = copy1[i];
  for (size_t i = 0; i < run2.size(); ++i) *run2[i] = copy2[i];
  // Only entries 1 to 5 and 10 are taken back. The order of stationBytes is that of the array
  // above, 3, 0, 1, 2, and the two must be changed together.
  aeroCommandBFlag = flags[1];
  stationBytes[3] = flags[2];
  stationBytes[0] = flags[3];
  stationBytes[1] = flags[4];
  stationBytes[2] = flags[5];
  aeroCommandAFlag = flags[10];
  pageMode = mode;
  // The restored headings may list other lines: the selection is
  // forgotten, the list keeps the line it shows at its top.
  f.selection = -1;
  f.restored = true;
  return 1;
}
