/*
 * Transfers the mode control panel's block to or from a snapshot: inputs first, then lamps,
 * options and window texts. Nothing here depends on the snapshot version, so the calls and their
 * order are the record's whole format.
 */
#include "io/cio_mcp.h"

#include "snap/snap_transfer.h"

CIO_MCP::CIO_MCP(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_MCP::Snap() {
  auto flag = [](uint8_t& b) { SNAPtransfer(&b, SNAP_FLAGS, 1); };
  // Takes the array by reference, so only a two-byte field fits, and moves both bytes in one call.
  auto pair = [](uint8_t(&b)[2]) { SNAPtransfer(b, SNAP_FLAGS, 2); };
  auto count = [](void* n) { SNAPtransfer(n, SNAP_INT32, 4); };
  auto text = [](char* t, int n) { SNAPtransfer(t, SNAP_BYTES, n); };
  // Inputs.
  flag(disengageBar);
  flag(atArmSwitch);
  flag(altHldButton);
  flag(altIntvButton);
  flag(appButton);
  for (uint8_t& b : bank) flag(b);
  flag(changeoverButton);
  pair(cmdButton);
  pair(cwsButton);
  flag(hdgSelButton);
  flag(lnavButton);
  flag(fdLeftSwitch);
  flag(lvlChgButton);
  flag(n1Button);
  flag(fdRightSwitch);
  flag(spdIntvButton);
  flag(speedButton);
  flag(vnavButton);
  flag(vsButton);
  flag(vorLocButton);
  count(&altitudeCount);
  count(&headingCount);
  count(&courseLCount);
  count(&courseRCount);
  count(&speedCount);
  count(&vsCount);
  // Outputs and options.
  flag(atArmHold);
  flag(atArmLamp);
  flag(altIntvFitted);
  flag(altHldLamp);
  flag(appLamp);
  pair(cmdLamp);
  // Unlike the button and lamp pairs, the two covers go as separate one-byte transfers.
  flag(cwsCovered[0]);
  flag(cwsCovered[1]);
  pair(cwsLamp);
  flag(atArmFree);
  flag(hdgSelLamp);
  flag(lnavLamp);
  flag(fdLeftMasterLamp);
  flag(lvlChgLamp);
  flag(machShown);
  flag(n1Lamp);
  flag(fdRightMasterLamp);
  flag(spdIntvFitted);
  flag(speedLamp);
  flag(vnavLamp);
  flag(vsLamp);
  flag(vorLocLamp);
  SNAPtransfer(&spareReal, SNAP_FLOAT, 4);
  SNAPtransfer(&spareInteger, SNAP_INT32, 4);
  // The window texts carry no terminator, so their lengths must come from the constants that size
  // the arrays.
  text(altitudeWindow, kMcpAltitudeWindowChars);
  text(headingWindow, kMcpHeadingWindowChars);
  text(courseLWindow, kMcpCourseWindowChars);
  text(courseRWindow, kMcpCourseWindowChars);
  text(speedWindow, kMcpSpeedWindowChars);
  text(vsWindow, kMcpVsWindowChars);
  return 1;
}
