// The mode control panel model's snapshot record: its state and its whole
// published block, in the record's own order (docs/snapshots.md).
#include "io/cshwmcp.h"
#include "snap/snap_transfer.h"

namespace {

// Pointers, not references: the published block's fields are packed.
void Flag(uint8_t* b) { SNAPtransfer(b, SNAP_FLAGS, 1); }
void Int(void* n) { SNAPtransfer(n, SNAP_INT32, 4); }
void Real(void* f) { SNAPtransfer(f, SNAP_FLOAT, 4); }
// Same 4 bytes as Int but tagged SNAP_WORD32; the lamp and event words go through here, numeric
// values through Int or Real.
void Word(void* w) { SNAPtransfer(w, SNAP_WORD32, 4); }
void Char(char* c) { SNAPtransfer(c, SNAP_BYTES, 1); }

}  // namespace

// The calls run in record order, so adding, dropping or moving one shifts every field after it.
// The block comes to 108 bytes: 22 of flags, then 86 of numbers and words.
void CSHWMCP::SnapOutput() {
  Output& o = output;
  Flag(&o.disengageBar);
  Flag(&o.atArmSwitch);
  Flag(&o.altHoldButton);
  Flag(&o.altIntvButton);
  Flag(&o.appButton);
  Flag(&o.changeoverButton);
  // Two bytes from cmdButtonA on, so the flag stored right after it goes along; the pair must stay
  // adjacent in the block. The next two calls work the same way.
  SNAPtransfer(&o.cmdButtonA, SNAP_FLAGS, 2);
  SNAPtransfer(&o.cwsButtonA, SNAP_FLAGS, 2);
  SNAPtransfer(&o.fdSwitchA, SNAP_FLAGS, 2);
  Flag(&o.hdgSelButton);
  Flag(&o.lnavButton);
  Flag(&o.lvlChgButton);
  Flag(&o.powered);
  Flag(&o.n1Button);
  Flag(&o.spdIntvButton);
  Flag(&o.speedButton);
  Flag(&o.vnavButton);
  Flag(&o.vsButton);
  Flag(&o.vorLocButton);
  Real(&o.selectedMach);
  Int(&o.selectedAltitude);
  Int(&o.altitudeKnobWord);
  Int(&o.selectedBankLimit);
  Int(&o.spare67);
  // Eight bytes tagged SNAP_INT32 are two integers: captainCourse and the one stored behind it.
  SNAPtransfer(&o.captainCourse, SNAP_INT32, 8);
  SNAPtransfer(o.spare51, SNAP_INT32, 8);
  Int(&o.selectedHeading);
  SNAPtransfer(&o.headingKnobWord, SNAP_INT32, 4);
  Int(&o.selectedSpeed);
  Int(&o.spare21);
  Int(&o.speedKnobWord);
  Int(&o.selectedVerticalSpeed);
  Int(&o.vsKnobWord);
  Int(&o.knobWord);
  SNAPtransfer(&o.spare9, SNAP_INT32, 4);
  Word(&o.switchEvents);
  SNAPtransfer(&o.selectedValue, SNAP_DOUBLE, 8);
  SNAPtransfer(&o.selector, SNAP_INT16, 2);
}

// The published block goes first, then 109 bytes of the model's own state. Fields such as
// atArmSwitch, selectedMach and switchEvents exist in both and are transferred separately, so
// neither copy stands in for the other.
int CSHWMCP::Snap() {
  SnapOutput();
  Flag(&atArmHold);
  Flag(&altitudeBlank);
  Flag(&n1Lamp);
  Flag(&speedLamp);
  Flag(&headingBlank);
  Flag(&iasBlank);
  Flag(&bankLimit);
  Flag(&fdRightMasterLamp);
  Flag(&cwsBLamp);
  Flag(&altHldLamp);
  Flag(&lnavLamp);
  Flag(&vsLamp);
  Flag(&lvlChgLamp);
  Flag(&fdLeftSwitch);
  Flag(&vnavLamp);
  Flag(&cmdBLamp);
  Flag(&hdgSelLamp);
  Flag(&cmdALamp);
  Flag(&fdLeftMasterLamp);
  Flag(&vorLocLamp);
  Flag(&cwsALamp);
  Flag(&appLamp);
  Flag(&courseLBlank);
  Flag(&fdRightSwitch);
  Flag(&machBlank);
  Flag(&machMode);
  Flag(&courseRBlank);
  Flag(&atArmSwitch);
  Flag(&vsBlank);
  Real(&spareReal);
  Real(&machCeiling);
  Real(&selectedMach);
  Char(&vsSign);
  Int(&selectedHeading);
  Int(&selectedIas);
  Char(&speedWindowKind);
  Int(&altitudeCount);
  Int(&vsCount);
  Int(&headingCount);
  Int(&courseRCount);
  Int(&spareInteger);
  Int(&courseL);
  Int(&courseR);
  Int(&selectedVs);
  Word(&lampWord);
  Int(&speedCount);
  Word(&publishedSwitchEvents);
  Word(&switchEvents);
  SNAPtransfer(&knobEvents, SNAP_INT16, 2);
  Int(&selectedAltitude);
  Int(&courseLCount);
  return 1;
}
