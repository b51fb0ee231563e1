// The attitude-dial format's block from the unit's record: the reference
// speeds are the dial's bugs and the record's labelled bugs its flap bugs;
// statuses travel with their values; texts stay terminated.
#include <gtest/gtest.h>

#include <cstring>

#include "deu/att_dial_inputs.h"
#include "deu/formats/att_dial/att_dial_block.h"

namespace {

CDWDOUBLE Word(double v, DW_SSM ssm) {
  CDWDOUBLE w;
  w.value = v;
  w.ssm = ssm;
  return w;
}

TEST(AttDialBlockFill, PairsTheRecordsFieldsWithTheBlocks) {
  AttDialInputs r{};
  r.speedRefA = Word(140, SSM_NO);
  r.speedRefB = Word(145, SSM_NCD);
  r.speedRefC = Word(150, SSM_NO);
  r.speedRefD = Word(160, SSM_FW);
  r.speedBug1Label = 2;
  r.speedBug1 = 180;
  r.speedBug2Label = 3;
  r.speedBug2 = 200;
  r.optionBytes[0] = 1;   // command cue
  r.optionBytes[10] = 1;  // radio altitude above
  r.optionBytes[11] = 0;  // radio altitude as digits
  r.optionSide1 = 0, r.optionSide2 = 1;
  r.powered = 1;
  r.navFrequency = Word(110.3, SSM_NO);
  r.radioMinimums.value = 200;
  r.radioMinimums.ssm = SSM_NCD;
  r.altitudeAlertApproach = 1;
  std::memset(r.thrustModeText, 'N', sizeof r.thrustModeText);  // no terminator
  r.fmaRightCaution = 1;
  r.afdsStatusChanged = 1;

  AttDialBlock b{};
  DEUfillAttDialBlock(r, &b);
  const double bugs[4] = {b.speedBug1, b.speedBug2, b.speedBug3, b.speedBug4};
  const int16_t statuses[4] = {b.speedBug1Status, b.speedBug2Status, b.speedBug3Status, b.speedBug4Status};
  const double wantBugs[4] = {140, 145, 150, 160};
  const int16_t wantStatuses[4] = {SSM_NO, SSM_NCD, SSM_NO, SSM_FW};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bugs[i], wantBugs[i]) << i;
    EXPECT_EQ(statuses[i], wantStatuses[i]) << i;
  }
  EXPECT_EQ(+b.flapBug1Label, 2);
  EXPECT_EQ(+b.flapBug1Speed, 180);
  EXPECT_EQ(+b.flapBug2Label, 3);
  EXPECT_EQ(+b.flapBug2Speed, 200);
  EXPECT_EQ(+b.fdCommandCue, 1);
  EXPECT_EQ(+b.raDisplayAbove, 1);
  EXPECT_EQ(+b.raDialOption, 0);
  EXPECT_EQ(+b.airspeedLayout, 0);
  EXPECT_EQ(+b.altimeterLayout, 1);
  EXPECT_EQ(+b.instrumentsEnabled, 1);
  EXPECT_EQ(+b.ilsStatus, SSM_NO);
  EXPECT_EQ(+b.minimums, 200);
  EXPECT_EQ(+b.minimumsStatus, SSM_NCD);
  EXPECT_EQ(+b.warningSteady, 1);
  EXPECT_EQ(+b.warningFlash, 0);
  EXPECT_EQ(+b.modeText1[sizeof b.modeText1 - 1], '\0');
  EXPECT_EQ(+b.modeFlags[1], 1);
  EXPECT_EQ(+b.modeFlags[6], 1);
}

}  // namespace
