#pragma once
// Dialog files: a dialog's caption, size, font size and owner-modality, then
// one line per item (kind, number, place, text, flags). docs/dialog-files.md
// describes the format.
#include <span>
#include <string>
#include <string_view>

#include "exec/file_write.h"
#include "platform/dialog.h"

// Reads a dialog file's text into *out, which changes only on success;
// otherwise *error names the line and what is wrong with it.
bool DialogFileParse(std::string_view text, PlatformDialogTemplate* out, std::string* error);
// The same for the file at path, read through the file opener.
bool DialogFileRead(const std::string& path, PlatformDialogTemplate* out, std::string* error);

// The dialog as a dialog file's text, which DialogFileParse reads back equal.
std::string DialogFileText(const PlatformDialogTemplate& dialog);
FileWriteResult DialogFileWrite(const std::string& path, const PlatformDialogTemplate& dialog);

// The dialogs the program brings: the files of data/dialogs built into it,
// by name (the file's name without ".dlg"). An unknown name gives an empty
// dialog; a test reads every one of them.
const PlatformDialogTemplate& BuiltInDialog(std::string_view name);
// Every built-in dialog's name and file text.
struct BuiltInDialogFile {
  std::string_view name, text;
};
std::span<const BuiltInDialogFile> BuiltInDialogFiles();
