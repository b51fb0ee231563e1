#pragma once
// The files of a navigation database directory: names, tags, delimiters,
// units and the loader's own message texts. Every value here is described
// for data providers in docs/formats/navigation-database.md.
#include <cstddef>
#include <cstdint>

// File names, joined to the database directory with one '/'.
constexpr const char* kNdbFileAirports = "airport.ndb";
constexpr const char* kNdbFileAirportNames = "aptname.ndb";
constexpr const char* kNdbFileGates = "gate.ndb";
constexpr const char* kNdbFileRunways = "runway.ndb";
constexpr const char* kNdbFileVhfs = "vhf.ndb";
constexpr const char* kNdbFileVhfNames = "vhfname.ndb";
constexpr const char* kNdbFileAdfs = "adf.ndb";
constexpr const char* kNdbFileAdfNames = "adfname.ndb";
constexpr const char* kNdbFileWaypoints = "wpt.ndb";
constexpr const char* kNdbFileIls = "ils.ndb";
constexpr const char* kNdbFileAirways = "airway.ndb";
constexpr const char* kNdbFileDepartures = "sid.ndb";
constexpr const char* kNdbFileArrivals = "star.ndb";
constexpr const char* kNdbFileApproaches = "appr.ndb";
constexpr const char* kNdbFileHolds = "hold.ndb";
constexpr const char* kNdbFileRoutes = "route.ndb";
constexpr const char* kNdbFileMarkers = "marker.ndb";
constexpr const char* kNdbFileMagVar = "magvar.dat";
constexpr const char* kNdbFileConfig = "config.ndb";
constexpr const char* kNdbFileConfigFallback = "ndbgen.cfg";

// Format tags of line 1.
constexpr const char* kNdbTagText = "NDBTEXT1";
constexpr const char* kNdbTagBinary = "NDBBINARY1";
constexpr const char* kNdbTagIlsFlatText = "NDBILSTEXT1";
constexpr const char* kNdbTagIlsFlatBinary = "NDBILSBIN1";

// Kind tags of line 2.
constexpr const char* kNdbKindAirports = "@APT";
constexpr const char* kNdbKindAirportNames = "@APTNM";
constexpr const char* kNdbKindGates = "@GAT";
constexpr const char* kNdbKindRunways = "@RWY";
constexpr const char* kNdbKindVhfs = "@VHF";
constexpr const char* kNdbKindVhfNames = "@VHFNM";
constexpr const char* kNdbKindAdfs = "@ADF";
constexpr const char* kNdbKindAdfNames = "@ADFNM";
constexpr const char* kNdbKindWaypoints = "@WPT";
constexpr const char* kNdbKindIls = "@ILS";
constexpr const char* kNdbKindAirways = "@AWY";
constexpr const char* kNdbKindHolds = "@HLD";
constexpr const char* kNdbKindRoutes = "@RTE";
constexpr const char* kNdbKindMarkers = "@MKR";

// Procedure kind names; a procedure file's kind tag is '@' and the first two
// characters of its name.
constexpr const char* kNdbProcDepartures = "DEP";
constexpr const char* kNdbProcArrivals = "ARR";
constexpr const char* kNdbProcApproaches = "APP";

// Fields of a text line are separated by runs of these characters.
constexpr const char* kNdbDelimiters = ",\t";

// Longest lines, line ends not counted.
constexpr size_t kNdbFormatLineLength = 12;
constexpr size_t kNdbKindLineLength = 13;
constexpr size_t kNdbNamesKindLineLength = 15;
constexpr size_t kNdbBucketLineLength = 12;
constexpr size_t kNdbAirportBucketLineLength = 11;
constexpr size_t kNdbRecordLineLength = 119;

// Text ADF frequencies are in kHz, the unit the store keeps.
constexpr float kNdbAdfFrequencyScale = 1.0f;
// Grouped-form localizer courses are rounded to whole degrees.
constexpr float kNdbIlsCourseStep = 1.0f;

// Binary entries beside the record images.
constexpr size_t kNdbFixEntrySize = 15;
constexpr size_t kNdbGroupHeaderSize = 18;
constexpr size_t kNdbRouteEntrySize = 47;
constexpr size_t kNdbLegEntrySize = 69;
constexpr size_t kNdbCountBlockSize = 108;
// Largest database file the loader takes: well above any world-size file,
// far below what the store's 32-bit offsets can hold.
constexpr uint64_t kNdbMaxFileBytes = uint64_t{512} << 20;
// Largest identity file (config.ndb, ndbgen.cfg): a few short lines.
constexpr size_t kNdbIdentityMaxBytes = size_t{64} << 10;

// Message captions.
constexpr const char* kNdbCaptionWarning = "Navigation Database Warning";
constexpr const char* kNdbCaptionError = "Navigation Database Error";

// Loader messages of the kinds whose texts the system chooses itself.
constexpr const char* kNdbMsgOpenFailed = "Error: Unable to open database file [%s]";
constexpr const char* kNdbMsgGateOpenFailed = "Error: Unable to open gate file [%s]";
// A path that names something other than a file (a folder, a pipe, a
// device), and a file beyond kNdbMaxFileBytes (MiB in the message).
constexpr const char* kNdbMsgNotAFile = "Error: database file [%s] is not a regular file";
constexpr const char* kNdbMsgTooLarge = "Error: database file [%s] is larger than %zu MiB";
// A symbolic link that leads out of the database's folder.
constexpr const char* kNdbMsgOutside = "Error: database file [%s] lies outside the database folder";
// A variation file whose first line is no text line at all (a zero byte, a
// line far too long, control bytes): not a table of another year.
constexpr const char* kNdbMsgNotMagVar =
    "Error: magnetic variation file [%s] is not a magnetic variation table";
// An identity file that is there but cannot be taken, with the reason.
constexpr const char* kNdbMsgIdentityRefused = "Error: database identity file [%s] is not read: %s";
// A file of no bytes, one that ends before a line its head or counts call
// for, and a text line holding a zero byte (which would cut a text short).
constexpr const char* kNdbMsgEmptyFile = "Error: database file [%s] is empty";
constexpr const char* kNdbMsgEndsEarly = "Error: database file [%s] ends before line %zu";
constexpr const char* kNdbMsgZeroByte = "Error: database file [%s] holds a zero byte at line %zu";
// A file whose counts, lengths or fields do not fit together.
constexpr const char* kNdbMsgDamagedLine = "Error: damaged database file [%s] at line %zu";
constexpr const char* kNdbMsgDamagedByte = "Error: damaged database file [%s] at byte %zu";
