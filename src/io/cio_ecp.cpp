/*
 * Transfers the EFIS panel's block to or from a snapshot, buttons and selector bytes first, then
 * counts and options, in an order of the record's own.
 */
#include "io/cio_ecp.h"

#include "snap/snap_transfer.h"

CIO_ECP::CIO_ECP(const char* registrationName) : CSnapParticipant(registrationName) {}

int CIO_ECP::Snap() {
  auto flag = [](uint8_t& b) { SNAPtransfer(&b, SNAP_FLAGS, 1); };
  auto count = [](void* n) { SNAPtransfer(n, SNAP_INT32, 4); };
  for (uint8_t* b :
       {&app, &arptButton, &baroHpa, &baroStdButton, &dataButton, &fpvButton, &leftAdf, &leftOff, &leftVor,
        &map, &minimumsBaro, &minsRstButton, &ctrButton, &mtrsButton, &pln, &posButton})
    flag(*b);
  // Ranges in the record's order: 10, 160, 20, 320, 40, 5, 640, 80.
  for (int i : {1, 5, 2, 6, 3, 0, 7, 4}) flag(range[i]);
  for (uint8_t* b :
       {&tfcButton, &rightAdf, &rightOff, &rightVor, &staButton, &terrButton, &vor, &wptButton, &wxrButton})
    flag(*b);
  count(&baroCount);
  count(&minimumsCount);
  flag(adf1Inop);
  flag(adf2Inop);
  count(&level);
  if (SnapVersion >= 2) count(&initialLeftSwitch);
  if (SnapVersion >= 3) count(&initialMinimumsBaro);
  // In the record initialMinimumsBaro (version 3 on) lies between version 2 fields, so a version 2
  // record runs from initialLeftSwitch straight on to initialRange.
  if (SnapVersion >= 2) {
    count(&initialRange);
    count(&initialRightSwitch);
  }
  return 1;
}
