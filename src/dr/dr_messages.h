#pragma once
// The texts of the discrepancy-report file and its entry form, in one place.

constexpr const char* kDrCaption = "DR Writer";
constexpr const char* kDrLockQuestion =
    "The DR file is in use by another station.\nRetry to try again, Cancel to give up.";
constexpr const char* kDrNotFoundText = "DR record %d was not found in the DR file.";
constexpr const char* kDrNoSuchRecordText = "\"%s\" is no DR record: enter a number from 1 to %d.";
constexpr const char* kDrNeedAuthorText = "Please enter your name as the Author of this DR.";
constexpr const char* kDrNeedTextText = "Please describe what the program did wrong.";
constexpr const char* kDrInUseNotice = "DR record %d is in use by another station.";
constexpr const char* kDrInUseQuestion =
    "DR record %d is in use by another station.\nMove on to the next record?";
constexpr const char* kDrReleaseQuestion =
    "Release every DR record held in use?\nDo this only when no other station is using the DR file.";
constexpr const char* kDrPrepareInUseText =
    "The Prepare operation could not be completed because someone currently\nhas a record locked.  Please "
    "try "
    "again when no one is using the DR Utility.";
constexpr const char* kDrPrepareExistsText =
    "The DR Send file for today's date already exists.\nIf you wish to convert another DR file today, "
    "please\n"
    "rename the current DR Send file first.";
constexpr const char* kDrPreparedText = "The DR file was prepared for sending as %s.";
constexpr const char* kDrPrepareFailedText = "The DR file could not be renamed to %s.";
constexpr const char* kDrNoSnapshotText = "This DR has no snapshot.";
constexpr const char* kDrDamagedText = "The DR file %s is damaged (%s); it is shown read-only.";
constexpr const char* kDrNoProjectText =
    "No project number is configured (PROJECTNUM of the DR GENERATOR section in options.dat).";
// The errors of the store's codes 1 to 6, one text per meaning; %s is the
// DR file's path (the snapshot file's for code 4).
constexpr const char* kDrErrorTexts[6] = {
    "%s is not a DR file, or a snapshot is too large to be stored.",
    "Write error in the DR file %s.",
    "Read error in the DR file %s.",
    "Create error: the snapshot file %s could not be written.",
    "Open error: the DR file %s could not be opened, created or locked.",
    "All DR records used. Please convert the file and send it.",
};
constexpr const char* kDrTitle = "DR Writer  Version 2.2";
// The title of a form on a file nothing can be written to, and why.
constexpr const char* kDrReadOnlyTitle = "DR Writer  Version 2.2 - read-only: %s";
constexpr const char* kDrWhyDamaged = "the DR file is damaged";
constexpr const char* kDrWhyPrepared = "the DR file was prepared for sending";
constexpr const char* kDrWhyConverted = "the DR file was converted";
constexpr const char* kDrReadOnlyText = "The DR file %s is shown read-only: %s.";
// Asked before a report typed but not stored is dropped.
constexpr const char* kDrDropQuestion =
    "The report typed in this form is not stored.\nClose the form and drop it?";
