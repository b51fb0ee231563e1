// Snapshot record of the display electronics unit: the formats' records, the
// published block field by field, then the unit's own values and timers; one
// straight sequence for saving and restoring. The published block's members
// lie in the block in the order of their numbers, so each member's place is
// the sum of the sizes of the members numbered before it.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "deu/cseideu.h"
#include "snap/snap_transfer.h"

namespace {

struct SnapRecord;
// count members numbered from member on, each of one kind and size; or one
// member record.
struct SnapItem {
  // Numbers start at 1 in the tables below and run without gaps, which Offsets needs to sum up the
  // places correctly.
  int member;
  int count;
  int kind;
  // Bytes of one member. For a member record this must equal the sum of that record's own sizes,
  // because Offsets places the members behind it from this number without looking inside.
  int size;
  // Null for a plain value. When set, Transfer descends into that record and does not read kind.
  const SnapRecord* record;
};
// The rows stand in transfer order, while the member numbers decide the places in memory. Moving a
// row therefore changes the byte sequence of the snapshot, and changing a number or a size shifts
// the members behind it.
struct SnapRecord {
  const SnapItem* items;
  size_t n;
};

// One row covers members 1 to 4, a byte each, at offsets 0 to 3.
const SnapItem kItemsA[] = {{1, 4, 25, 1, nullptr}};

const SnapRecord kRecordA{kItemsA, std::size(kItemsA)};

// Member 3 is transferred before member 2 although it lies behind it in memory. Fourteen single
// bytes and the two of member 15 make the 16 that kItemsOut gives for this record.
const SnapItem kItemsB[] = {{1, 1, 25, 1, nullptr}, {3, 1, 25, 1, nullptr},  {2, 1, 25, 1, nullptr},
                            {4, 2, 25, 1, nullptr}, {8, 1, 25, 1, nullptr},  {12, 1, 25, 1, nullptr},
                            {9, 1, 25, 1, nullptr}, {13, 1, 25, 1, nullptr}, {10, 1, 25, 1, nullptr},
                            {7, 1, 25, 1, nullptr}, {14, 1, 25, 1, nullptr}, {11, 1, 25, 1, nullptr},
                            {6, 1, 25, 1, nullptr}, {15, 1, 1, 2, nullptr}};

const SnapRecord kRecordB{kItemsB, std::size(kItemsB)};

// Seventeen single bytes and four for member 18 make 21. That size is written both in kItemsE and
// in kItemsOut, so a change here has to be carried into both tables.
const SnapItem kItemsC[] = {{9, 1, 25, 1, nullptr},  {12, 1, 25, 1, nullptr}, {7, 1, 25, 1, nullptr},
                            {17, 1, 25, 1, nullptr}, {6, 1, 25, 1, nullptr},  {3, 1, 25, 1, nullptr},
                            {1, 1, 25, 1, nullptr},  {13, 1, 25, 1, nullptr}, {10, 1, 25, 1, nullptr},
                            {8, 1, 25, 1, nullptr},  {16, 1, 25, 1, nullptr}, {4, 1, 25, 1, nullptr},
                            {15, 1, 25, 1, nullptr}, {5, 1, 25, 1, nullptr},  {14, 1, 25, 1, nullptr},
                            {2, 1, 25, 1, nullptr},  {11, 1, 25, 1, nullptr}, {18, 1, 5, 4, nullptr}};

const SnapRecord kRecordC{kItemsC, std::size(kItemsC)};

// Member 1 is transferred last but lies first: its two bytes take offsets 0 and 1, members 2 to 12
// take offsets 2 to 12, and member 13 starts at 13, for 17 bytes in all. Both tables that hold
// this record repeat the 17.
const SnapItem kItemsD[] = {{3, 1, 25, 1, nullptr},  {2, 1, 25, 1, nullptr}, {7, 1, 25, 1, nullptr},
                            {11, 1, 25, 1, nullptr}, {8, 1, 25, 1, nullptr}, {12, 1, 25, 1, nullptr},
                            {9, 1, 25, 1, nullptr},  {6, 1, 25, 1, nullptr}, {10, 1, 25, 1, nullptr},
                            {5, 1, 25, 1, nullptr},  {4, 1, 25, 1, nullptr}, {13, 1, 5, 4, nullptr},
                            {1, 1, 1, 2, nullptr}};

const SnapRecord kRecordD{kItemsD, std::size(kItemsD)};

// The sizes add up to 205, including 21 and 17 for the two member records, and kItemsOut repeats
// that total for member 87. A different size in record C or D thus changes this total as well.
const SnapItem kItemsE[] = {
    {56, 1, 25, 1, nullptr}, {14, 1, 25, 1, nullptr},   {11, 1, 25, 1, nullptr},   {15, 1, 25, 1, nullptr},
    {18, 1, 25, 1, nullptr}, {8, 2, 25, 1, nullptr},    {49, 1, 25, 1, nullptr},   {17, 1, 25, 1, nullptr},
    {59, 1, 25, 1, nullptr}, {57, 1, 25, 1, nullptr},   {60, 1, 25, 1, nullptr},   {58, 1, 25, 1, nullptr},
    {50, 1, 25, 2, nullptr}, {67, 2, 25, 1, nullptr},   {16, 1, 25, 1, nullptr},   {13, 1, 25, 1, nullptr},
    {10, 1, 25, 1, nullptr}, {55, 1, 25, 1, nullptr},   {53, 1, 25, 1, nullptr},   {61, 4, 25, 1, nullptr},
    {54, 1, 25, 1, nullptr}, {52, 1, 25, 1, nullptr},   {65, 2, 25, 1, nullptr},   {47, 2, 25, 1, nullptr},
    {51, 1, 25, 1, nullptr}, {45, 1, 0, 21, &kRecordC}, {46, 1, 0, 17, &kRecordD}, {23, 1, 3, 4, nullptr},
    {30, 2, 3, 4, nullptr},  {21, 1, 3, 4, nullptr},    {20, 1, 3, 4, nullptr},    {44, 1, 3, 4, nullptr},
    {43, 1, 3, 4, nullptr},  {6, 1, 3, 4, nullptr},     {2, 1, 3, 4, nullptr},     {4, 1, 3, 4, nullptr},
    {7, 1, 3, 4, nullptr},   {3, 1, 3, 4, nullptr},     {5, 1, 3, 4, nullptr},     {29, 1, 3, 4, nullptr},
    {28, 1, 3, 4, nullptr},  {27, 1, 3, 4, nullptr},    {40, 1, 3, 4, nullptr},    {38, 1, 3, 4, nullptr},
    {35, 2, 3, 4, nullptr},  {41, 1, 3, 4, nullptr},    {25, 1, 3, 4, nullptr},    {42, 1, 3, 4, nullptr},
    {24, 1, 3, 4, nullptr},  {26, 1, 3, 4, nullptr},    {39, 1, 3, 4, nullptr},    {37, 1, 3, 4, nullptr},
    {22, 1, 3, 4, nullptr},  {34, 1, 5, 4, nullptr},    {33, 1, 5, 4, nullptr},    {19, 1, 5, 4, nullptr},
    {32, 1, 5, 4, nullptr},  {12, 1, 5, 4, nullptr},    {1, 1, 1, 2, nullptr}};

const SnapRecord kRecordE{kItemsE, std::size(kItemsE)};

// Members 1 to 88, each listed once and 453 bytes together. Records C and D occur here directly as
// members 30 and 31 and again inside record E, each time at an offset of its own.
const SnapItem kItemsOut[] = {
    {59, 1, 25, 1, nullptr},   {3, 1, 25, 1, nullptr},    {1, 1, 25, 1, nullptr},
    {47, 1, 25, 2, nullptr},   {35, 1, 25, 1, nullptr},   {33, 2, 25, 1, nullptr},
    {39, 1, 25, 1, nullptr},   {37, 2, 25, 1, nullptr},   {65, 1, 25, 1, nullptr},
    {61, 1, 25, 1, nullptr},   {67, 1, 25, 1, nullptr},   {63, 1, 25, 1, nullptr},
    {48, 1, 25, 2, nullptr},   {85, 2, 25, 1, nullptr},   {42, 1, 25, 1, nullptr},
    {41, 1, 25, 1, nullptr},   {43, 1, 25, 1, nullptr},   {57, 1, 25, 1, nullptr},
    {53, 1, 25, 1, nullptr},   {69, 1, 25, 1, nullptr},   {71, 1, 25, 1, nullptr},
    {73, 1, 25, 1, nullptr},   {75, 1, 25, 1, nullptr},   {55, 1, 25, 1, nullptr},
    {51, 1, 25, 1, nullptr},   {77, 1, 25, 1, nullptr},   {79, 1, 25, 1, nullptr},
    {45, 1, 25, 1, nullptr},   {2, 1, 25, 1, nullptr},    {46, 1, 25, 1, nullptr},
    {49, 1, 25, 1, nullptr},   {88, 1, 0, 4, &kRecordA},  {32, 1, 0, 16, &kRecordB},
    {30, 1, 0, 21, &kRecordC}, {31, 1, 0, 17, &kRecordD}, {87, 1, 0, 205, &kRecordE},
    {8, 1, 3, 4, nullptr},     {15, 2, 3, 4, nullptr},    {6, 1, 3, 4, nullptr},
    {5, 1, 3, 4, nullptr},     {29, 1, 3, 4, nullptr},    {28, 1, 3, 4, nullptr},
    {81, 1, 3, 4, nullptr},    {83, 1, 3, 4, nullptr},    {14, 1, 3, 4, nullptr},
    {13, 1, 3, 4, nullptr},    {12, 1, 3, 4, nullptr},    {25, 1, 3, 4, nullptr},
    {23, 1, 3, 4, nullptr},    {20, 2, 3, 4, nullptr},    {26, 1, 3, 4, nullptr},
    {10, 1, 3, 4, nullptr},    {27, 1, 3, 4, nullptr},    {9, 1, 3, 4, nullptr},
    {11, 1, 3, 4, nullptr},    {24, 1, 3, 4, nullptr},    {22, 1, 3, 4, nullptr},
    {7, 1, 3, 4, nullptr},     {19, 1, 5, 4, nullptr},    {18, 1, 5, 4, nullptr},
    {4, 1, 5, 4, nullptr},     {17, 1, 5, 4, nullptr},    {60, 1, 1, 2, nullptr},
    {36, 1, 1, 2, nullptr},    {40, 1, 1, 2, nullptr},    {66, 1, 1, 2, nullptr},
    {62, 1, 1, 2, nullptr},    {68, 1, 1, 2, nullptr},    {64, 1, 1, 2, nullptr},
    {82, 1, 1, 2, nullptr},    {84, 1, 1, 2, nullptr},    {44, 1, 1, 2, nullptr},
    {58, 1, 1, 2, nullptr},    {54, 1, 1, 2, nullptr},    {70, 1, 1, 2, nullptr},
    {72, 1, 1, 2, nullptr},    {74, 1, 1, 2, nullptr},    {76, 1, 1, 2, nullptr},
    {56, 1, 1, 2, nullptr},    {52, 1, 1, 2, nullptr},    {78, 1, 1, 2, nullptr},
    {80, 1, 1, 2, nullptr},    {50, 1, 1, 2, nullptr}};

const SnapRecord kRecordOut{kItemsOut, std::size(kItemsOut)};

// Spare members of the unit's own values that the formats' preparation
// state takes, after the engine preparation's flags.
constexpr size_t kPfdSnapFlags = 9;
// This and the next two constants must match the number of pointers that SnapOwnValues pushes for
// the preparation state. The spare loops start behind that many members, so a count that is off by
// one moves the values after it.
constexpr size_t kPfdSnapFloats = 13;
constexpr size_t kHeadingLineSnapFloats = 4;
constexpr size_t kPrepSnapInts = 4;

// Each member's offset in its record.
std::vector<int> Offsets(const SnapRecord& r) {
  // Expanding the runs to single members lets the sort put them in memory order, whatever order
  // the rows have.
  std::vector<std::pair<int, int>> sizes;  // member, bytes
  for (size_t i = 0; i < r.n; ++i)
    for (int k = 0; k < r.items[i].count; ++k) sizes.emplace_back(r.items[i].member + k, r.items[i].size);
  std::sort(sizes.begin(), sizes.end());
  // Indexed directly by member number, hence one entry more than the highest number; entry 0 stays
  // unused by the tables. An empty record still gets one entry.
  std::vector<int> offsets(sizes.empty() ? 1 : sizes.back().first + 1, 0);
  int at = 0;
  for (const auto& [member, bytes] : sizes) {
    // The sum so far is the place. No alignment padding is added, so this fits packed records
    // only.
    offsets[member] = at;
    at += bytes;
  }
  return offsets;
}

// Walks the rows in table order and takes the address of each member from Offsets. A member record
// is handled by the same function with its own start as the base, so its offsets count from there.
void Transfer(const SnapRecord& r, uint8_t* base) {
  const std::vector<int> offsets = Offsets(r);
  for (size_t i = 0; i < r.n; ++i) {
    const SnapItem& item = r.items[i];
    for (int k = 0; k < item.count; ++k) {
      uint8_t* p = base + offsets[item.member + k];
      if (item.record)
        Transfer(*item.record, p);
      else
        SNAPtransfer(p, item.kind, item.size);
    }
  }
}

}  // namespace

// Adds up the top-level rows only; the sizes given for the member records already cover their
// contents. The present table gives 453.
int DEUoutputBlockSnapSize() {
  int total = 0;
  for (size_t i = 0; i < kRecordOut.n; ++i) total += kRecordOut.items[i].count * kRecordOut.items[i].size;
  return total;
}

int CSEIDEUOutput::Snap() {
  // Member 1 is taken to lie at the object's own address, so nothing may precede it in the object,
  // and padding between members would make the offsets miss.
  Transfer(kRecordOut, reinterpret_cast<uint8_t*>(this));
  return 1;
}

int DeuFormatRecord::Snap() {
  // Three lengths of the same byte record: sizes[0] for versions below 2, sizes[1] for 2 to 7 and
  // sizes[2] from 8 on. Bytes beyond the chosen length are not touched.
  const int size = SnapVersion < 2 ? sizes[0] : SnapVersion < 8 ? sizes[1] : sizes[2];
  SNAPtransfer(bytes, SNAP_BYTES, size);
  return 1;
}

// The call order is the file's layout. Nothing here marks where a record begins, so a swapped or
// added call would make existing files read out of step.
int CSEIDEU::Snap() {
  attDialRecord.Snap();
  dialSetRecord.Snap();
  mapDialRecord.Snap();
  blankFormat.Snap();
  engine1Record.Snap();
  engine2Record.Snap();
  ndFormat.Snap();
  output.Snap();
  pfd.Snap();
  SnapOwnValues();
  return 1;
}

// Collects pointers to the values in one list per kind, then transfers them in blocks whose
// lengths depend on the snapshot version. The position in a list decides the place in the file: a
// new value must take over a spare rather than be inserted between others.
void CSEIDEU::SnapOwnValues() {
  DeuSharedData& s = shared;
  // The values by kind, in the order the record takes them.
  std::vector<uint8_t*> flags = {
      &blankAllUnits,    &unitFailedMode,   &secondaryEngineFlag, &s.failCopy[0],    &s.failCopy[1],
      &s.failCopy[2],    &s.failCopy[3],    &s.failCopy[4],       &s.extraFail[0],   &s.extraFail[1],
      &s.failItemBCopy,  &s.unitFailure,    &s.crossCompareFail,  &s.takeoffBugFlag, &s.takeoffFlaps,
      &s.altRefArmed,    &s.altDeviation,   &s.altFlash,          &s.fmcRefChanging, &s.headingChanging,
      &s.engineFlags[0], &s.engineFlags[1], &s.takeoffLatched,    &s.takeoffActive,  &s.approachLatched,
      &s.approachActive, &s.prevOnGround,   &s.groundTimerOut,    &s.groundFlag};
  // The engine preparation's own values take the first spares, the flight
  // display preparation's latches the next.
  DeuEngineState& e = engineState;
  for (uint8_t* f : {&e.startArmed[0], &e.startArmed[1], &e.prevPhaseFlagA, &e.prevPhaseFlagB, &e.pageLatch})
    flags.push_back(f);
  for (uint8_t& f : e.prevAlert) flags.push_back(&f);
  DeuPfdState& p = pfdState;
  for (uint8_t* f : {&p.baroMinimums.shown, &p.baroMinimums.alert, &p.baroMinimums.acknowledged,
                     &p.radioMinimums.shown, &p.radioMinimums.alert, &p.radioMinimums.acknowledged,
                     &p.radioAltBand, &p.radioAltAcknowledged, &p.radioAltBoxLatch})
    flags.push_back(f);
  // The spares already given to the engine and flight display preparation are left out, so the
  // list keeps its length. The blocks below take 53 flags in all, 29 of them named in the first
  // list, and do not check the list's end.
  for (size_t i = kDeuEngineSnapFlags + kPfdSnapFlags; i < std::size(spareFlags); ++i)
    flags.push_back(&spareFlags[i]);
  // Seven values, matching the seven that the blocks below take. In a file below version 2 only
  // flapBug1Speed and takeoffTimer are present.
  std::vector<double*> doubles = {&phase,           &s.flapBug1Speed, &s.flapBug2Speed, &s.takeoffTimer,
                                  &s.approachTimer, &s.groundTimer,   &s.prevRadioAlt};
  std::vector<float*> floats = {&s.speedBugs.takeoffSpeed1,   &s.speedBugs.takeoffSpeed2,
                                &s.speedBugs.referenceSpeed,  &s.speedBugs.manualSpeed,
                                &s.speedBugs.grossWeight,     &s.speedBugs.spare,
                                &s.speedBugs.lowAltitudeSpeed};
  for (float& f : s.speedBugs.flapSpeed) floats.push_back(&f);
  for (float* f : {&s.altRef, &s.altTimer, &s.fmcRefTimer, &s.headingTimer, &s.runTimer1, &s.runTimer2})
    floats.push_back(f);
  for (float& f : s.miscValues) floats.push_back(&f);
  for (float& f : s.engineTimers) floats.push_back(&f);
  // Then the flight display preparation's values and timers, and the
  // navigation display's and map dial's heading lines (their headings come
  // from float inputs, so a float holds them exactly).
  for (float* f : {&p.prevAltitude, &p.prevRadioAlt, &p.baroMinimums.flashTimer, &p.radioMinimums.flashTimer,
                   &p.radioAltBoxTimer, &p.pitchTimer, &p.rollTimer, &p.airspeedTimer, &p.altitudeTimer,
                   &p.statusTimer, &p.pitchModeTimer, &p.rollModeTimer, &p.thrustModeTimer})
    floats.push_back(f);
  // The headings are kept in another type than the list takes, so these copies stand in for them
  // during the transfer and are written back at the end.
  float headings[2] = {static_cast<float>(ndState.lastHeading), static_cast<float>(mapDialState.lastHeading)};
  for (float* f : {&ndState.lineTimer, &headings[0], &mapDialState.lineTimer, &headings[1]})
    floats.push_back(f);
  // The 32 shared values and 17 of preparation state come first, so the 58 floats transferred
  // below end with nine from this loop, spareFloats[17] to spareFloats[25].
  for (size_t i = kPfdSnapFloats + kHeadingLineSnapFloats; i < std::size(spareFloats); ++i)
    floats.push_back(&spareFloats[i]);
  std::vector<int32_t*> ints = {&s.failCount, &s.flapBug1Kind, &s.flapBug2Kind, &s.prevFlapLever};
  ints.push_back(&e.prevN1SetSelector);
  for (int32_t* i :
       {&p.baroMinimumsValue, &p.lastMinimumsType, &ndState.previousRange, &mapDialState.previousRange})
    ints.push_back(i);
  // The 1 is prevN1SetSelector, which uses the first spare. Nine entries precede this loop, so the
  // tenth integer transferred is spareInts[5].
  for (size_t i = 1 + kPrepSnapInts; i < std::size(spareInts); ++i) ints.push_back(&spareInts[i]);

  // One cursor per list. They run on through all the blocks, which is why the order of the calls
  // matters.
  size_t nf = 0, nd = 0, nfl = 0, ni = 0;
  auto flag = [&](int n) {
    for (int k = 0; k < n; ++k) SNAPtransfer(flags[nf++], SNAP_FLAGS, 1);
  };
  auto dbl = [&](int n) {
    for (int k = 0; k < n; ++k) SNAPtransfer(doubles[nd++], SNAP_DOUBLE, 8);
  };
  auto flt = [&](int n) {
    for (int k = 0; k < n; ++k) SNAPtransfer(floats[nfl++], SNAP_FLOAT, 4);
  };
  // A block that only newer files hold: passed over in the lists either way.
  auto since = [&](int version, auto transfer, int n, size_t* index) {
    // The version passed is the last one without the block, so since(7, ...) starts with version
    // 8. Moving the cursor on for older files keeps the following blocks on their own members, and
    // the skipped values stay as they are.
    if (SnapVersion > version)
      transfer(n);
    else
      *index += n;
  };

  SNAPtransfer(&sourceSide, SNAP_INT16, 2);
  // Ends with takeoffBugFlag. The four that follow for newer files run from takeoffFlaps to
  // altFlash.
  flag(14);
  since(1, flag, 4, &nf);
  flag(8);
  since(1, flag, 8, &nf);
  flag(7);
  since(1, flag, 6, &nf);
  flag(6);
  since(1, dbl, 1, &nd);
  dbl(1);
  since(1, dbl, 1, &nd);
  dbl(1);
  since(1, dbl, 2, &nd);
  // This is prevRadioAlt, which came with version 8.
  since(7, dbl, 1, &nd);
  // The seven speeds before flapSpeed and its first four entries. The last two entries are in
  // files from version 2 on, and the next block starts at altRef.
  flt(11);
  since(1, flt, 2, &nfl);
  flt(45);
  for (int k = 0; k < 10; ++k) SNAPtransfer(ints[ni++], SNAP_INT32, 4);
  for (int16_t& code : formatCode) SNAPtransfer(&code, SNAP_INT16, 2);
  for (int16_t* w :
       {&fmcSide, &lastSourceSide, &s.fmcRefStatus, &s.fmcRefPrev, &s.headingStatus, &s.headingPrev})
    SNAPtransfer(w, SNAP_INT16, 2);
  pfdTimers[0].Snap();
  pfdTimers[1].Snap();
  // Present from version 4 on, with element 1 ahead of element 0; the order is part of the file.
  if (SnapVersion > 3) {
    spareTimers[1].Snap();
    spareTimers[0].Snap();
  }
  groundTimers[0].Snap();
  groundTimers[1].Snap();
  // A restore has so far reached only the local copies. After a failed one they may not hold
  // usable values, so the two states keep the headings they had.
  if (SNAPrestoring() && !SNAPfailed()) {
    ndState.lastHeading = headings[0];
    mapDialState.lastHeading = headings[1];
  }
}
