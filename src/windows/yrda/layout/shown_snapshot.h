#pragma once
// The shown-panel table in the snapshot file's trailing block.
#include "snap/snap_format.h"

// Records the arrangement under the top panel and copies the table, its count
// and the configuration name into the trailer (the snapshot core's capture
// hook before a save).
void YRDAsnapCapture(SnapGlobals* globals);
// Takes the table, count and name of a restored trailer into the library, as
// read; YRDArestoreShownPanels then places the panels.
void YRDAsnapTakeRestored(const SnapGlobals& globals);
