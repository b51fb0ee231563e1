/*
 * Expands the folder macros of build_paths.h here and hands them out through plain functions.
 */
#include "support/source_paths.h"

#include "build_paths.h"

const char* SampleNdbFolder() { return TARVEN_SAMPLE_NDB; }
const char* SampleDataFolder() { return TARVEN_DATA; }
const char* BuildRootFolder() { return TARVEN_BUILD_ROOT; }
const char* RecordingDriverFolder() { return QSD_REC_FOLDER; }
