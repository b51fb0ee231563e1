#pragma once
// Every text the snapshot files show or write, in one place.

constexpr const char* kSnapCaption = "Snapshot";
constexpr const char* kSnapWriterText = "Tarven snapshot";  // header text, at most 16 characters

constexpr const char* kSnapMsgCreate = "Unable to create Snap File %s";
constexpr const char* kSnapMsgWrite = "Unable to write Snap File %s";
constexpr const char* kSnapMsgOpen = "Unable to open Snap File> [%s]";
constexpr const char* kSnapMsgInvalid = "Invalid Snap File> %s";
constexpr const char* kSnapMsgInvalidHeader = "Invalid Snap File> %s  Header Data> %s";
constexpr const char* kSnapMsgObsolete = "Invalid Snap File> %s\nHeader Data> Obsolete snapshot format.";
constexpr const char* kSnapMsgLeftOver = "Snap File Error.  %d bytes remain unread";
constexpr const char* kSnapMsgShortRead = "Snap File Error.  %d bytes expected, %d bytes read";
constexpr const char* kSnapMsgShortReadAfter = "Snap File Error.  The rest of the snapshot file is not read.";
constexpr const char* kSnapMsgRefused =
    "Snap File Error.  Its %s part holds values that are not numbers or out of range; its state from before "
    "is "
    "kept.";
// The one box of a refused restore: the file, what was wrong, and that
// nothing changed.
constexpr const char* kSnapMsgNotRestored =
    "The snapshot %s is not restored: %s\nNothing has changed: the trainer is as it was before.";
// The same box when the state from before could not be put back either.
constexpr const char* kSnapMsgNotRestoredNorBack =
    "The snapshot %s is not restored: %s\nThe state from before could not be put back either (its copy: %s)\n"
    "The trainer may be left part-way: restore another snapshot.";
constexpr const char* kSnapReasonOpen = "the file cannot be opened.";
constexpr const char* kSnapReasonNotSnapshot = "the file is not a snapshot.";
constexpr const char* kSnapReasonObsolete = "the file was saved in a format the trainer no longer reads.";
constexpr const char* kSnapReasonCut = "the file is cut short or damaged.";
constexpr const char* kSnapReasonLeftOver = "the file is damaged: it holds more than one snapshot.";
constexpr const char* kSnapReasonNoLinks = "the file holds navigation links this build cannot restore.";
constexpr const char* kSnapReasonRefused = "the file is damaged: its %s part holds values out of range.";
// What the boxes call the part of a module a record holds, by the module's
// class; a unit number the record gives follows ("inertial unit 2").
struct SnapPartName {
  const char* className;
  const char* words;
};
constexpr SnapPartName kSnapPartNames[] = {
    {"CIOS", "instructor station"},
    {"CSAERO", "aircraft"},
    {"CSENG", "engines"},
    {"CSENV", "environment"},
    {"CSNVADC", "air data computer"},
    {"CSNVADF", "ADF receiver"},
    {"CSNVDME", "DME receiver"},
    {"CSNVGPS", "GPS receiver"},
    {"CSNVIRU", "inertial unit"},
    {"CSNVLRRA", "radio altimeter"},
    {"CSNVMKR", "marker beacon receiver"},
    {"CSNVPITOT", "pitot probe"},
    {"CSNVVHF", "VHF navigation receiver"},
    {"CSSWC", "stall warning computer"},
    {"CSWRD", "weather radar"},
    {"CFMVSPD", "FMC vertical speed"},
    {"CFMVNAV", "FMC vertical guidance"},
    {"CFMPATH", "FMC lateral path"},
    {"CFMSEQ", "FMC leg sequencing"},
    {"CFMLNAV", "FMC lateral guidance"},
};
// A class the table does not name.
constexpr const char* kSnapPartUnnamed = "simulation";
constexpr const char* kSnapMsgLinkSave =
    "Snap File Error.  Navigation record links cannot be saved by this build";
constexpr const char* kSnapMsgLinkLoad =
    "Snap File Error.  Navigation record links cannot be restored by this build";
constexpr const char* kSnapMsgNoReportFile = "Unable to Create Error Report File";
constexpr const char* kSnapReportNotFound = "%s/%s not found";

constexpr const char* kSnapTempFile = "snap.tmp";
constexpr const char* kSnapReportFile = "snap.err";
// Scratch folder used until the settings name another: inside the program's folder.
constexpr const char* kSnapDefaultScratchSubfolder = "scratch";

// Navigation-record references that cannot be resolved.
constexpr const char* kSnapLinkLine = "%s %s";  // kind name, identifier
constexpr const char* kSnapLinkAtAirport = " at airport %s";
constexpr const char* kSnapLinkRegion = " in region %s";
constexpr const char* kSnapLinkOfProcedure = " of %s at airport %s";
constexpr const char* kSnapLinkNotFound = "\nis not in the navigation database in use.";
constexpr const char* kSnapLinkDatabase =
    "\nThe snapshot (%s) was saved with the navigation database %s in %s; the database in use is %s.";
constexpr const char* kSnapLinkRestoreFails =
    "The snapshot cannot be restored; the state from before is kept.";
constexpr const char* kSnapReportDatabase = "Saved by %s with the navigation database %s in %s";
constexpr const char* kSnapMsgReportOpen = "Unable to write the error report %s for Snap File %s";
constexpr const char* kSnapReportLineEnd = "\n";

// Kind names of references the display-name table leaves open.
constexpr const char* kSnapKindIls = "ILS";
constexpr const char* kSnapKindTemp = "Temp";
constexpr const char* kSnapKindProcedure = "Procedure";  // procedure kinds 11-13
constexpr const char* kSnapKindOther = "Record";         // a kind outside the table

// Third identifier of an ILS key that names its airport.
constexpr const char* kSnapIlsAirportMarker = "ILS-APT";
// Transition searched instead of a stored one the database no longer holds:
// the first for names beginning with '_', the second for the others.
constexpr const char* kSnapTransitionFallbackUnderscore = "_ALL";
constexpr const char* kSnapTransitionFallback = "ALL";

// Requests of the snapshot module.
constexpr const char* kSnapMsgBadName = "Snapshot request refused: \"%s\" is not a plain file name.";
constexpr const char* kSnapMsgOutside = "Snapshot request refused: %s is not inside the snapshot folders.";
constexpr const char* kSnapMsgLinkName = "Snapshot request refused: %s is a symbolic link.";
// File of the layout editor's requests, kept in the scratch folder.
constexpr const char* kSnapLayoutFile = "$layout$.snp";
