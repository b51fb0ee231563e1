#pragma once
// The program's file opener: only a regular file is read, nothing blocks on a
// pipe, and a failure comes back as a result, never as an exception. Readers
// take a file whole (ReadWholeFile) or, when they read as they go, as a
// stream (OpenRegularFile).
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

enum class WholeFileResult {
  kOk = 0,
  kMissing,     // nothing of that name (or a folder on the way is missing)
  kFolder,      // the name is a folder
  kNotRegular,  // a device, pipe or socket
  kTooLarge,    // longer than the caller's limit, or more than memory allows
  kUnreadable,  // no permission, or a read error
};

// Replaces *out by the bytes of the file at path. On any failure *out is empty.
WholeFileResult ReadWholeFile(const std::string& path, std::string* out, size_t maxBytes = SIZE_MAX);
WholeFileResult ReadWholeFile(const std::string& path, std::vector<unsigned char>* out,
                              size_t maxBytes = SIZE_MAX);

// Opens the file at path for reading ("rb") when it is a regular file; null
// otherwise, with *result saying why (kOk when opened).
FILE* OpenRegularFile(const std::string& path, WholeFileResult* result);

// Why a file could not be read, for messages ("it is a folder"); empty for kOk.
const char* WholeFileProblem(WholeFileResult result);
