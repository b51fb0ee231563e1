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
constexpr const char* kSnapMsgLinkSave = "Snap File Error.  Navigation record links cannot be saved by this build";
constexpr const char* kSnapMsgLinkLoad = "Snap File Error.  Navigation record links cannot be restored by this build";
constexpr const char* kSnapMsgNoReportFile = "Unable to Create Error Report File";
constexpr const char* kSnapReportNotFound = "%s/%s not found";

constexpr const char* kSnapTempFile = "snap.tmp";
constexpr const char* kSnapReportFile = "snap.err";
// Scratch folder used until the settings name another: inside the program's folder.
constexpr const char* kSnapDefaultScratchSubfolder = "scratch";
