#pragma once
// The folders of build_paths.h, for headers that many test files include: a
// header that expanded its macros would put this clone's folders into each
// of those files, which the compiler cache then serves to no other clone.
const char* SampleNdbFolder();        // the bundled navigation database, data/ndb
const char* SampleDataFolder();       // the bundled data set, data/
const char* BuildRootFolder();        // the build tree: the program, its drivers and data copy
const char* RecordingDriverFolder();  // the recording graphics drivers
