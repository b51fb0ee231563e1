#pragma once
// The program's file opener: only a regular file is read, nothing blocks on a
// pipe, and a failure comes back as a result, never as an exception. Readers
// take a file whole (ReadWholeFile) or, when they read as they go, as a
// stream (OpenRegularFile) or a descriptor (OpenRegularDescriptor).
//
// A reader whose names come from settings or other files gives the folder the
// file must stay in: the file is refused (kOutsideFolder) unless its real
// place, with every ".." and symbolic link resolved, lies below that folder
// (PathInsideFolder). An empty folder leaves the path as the caller made it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class WholeFileResult {
  kOk = 0,
  kMissing,        // nothing of that name (or a folder on the way is missing)
  kFolder,         // the name is a folder
  kNotRegular,     // a device, pipe or socket
  kTooLarge,       // longer than the caller's limit, or more than memory allows
  kUnreadable,     // no permission, or a read error
  kOutsideFolder,  // a ".." or a symbolic link leads out of the folder it must stay in
};

// Replaces *out by the bytes of the file at path. On any failure *out is empty.
WholeFileResult ReadWholeFile(const std::string& path, std::string* out, size_t maxBytes = SIZE_MAX,
                              const std::string& folder = {});
WholeFileResult ReadWholeFile(const std::string& path, std::vector<unsigned char>* out,
                              size_t maxBytes = SIZE_MAX, const std::string& folder = {});

// Opens the file at path for reading ("rb") when it is a regular file; null
// otherwise, with *result saying why (kOk when opened).
FILE* OpenRegularFile(const std::string& path, WholeFileResult* result, const std::string& folder = {});

// Opens the file at path to append to it ("ab"), made when missing; null
// when anything but a regular file has the name, a symbolic link included
// (a link in a shared folder never leads the writes elsewhere).
FILE* OpenRegularFileForAppend(const std::string& path, WholeFileResult* result);

// The same as a descriptor (read-only, close-on-exec), for readers that map
// the file: -1 on failure. *size is the file's length when opened.
int OpenRegularDescriptor(const std::string& path, WholeFileResult* result, uintmax_t* size,
                          const std::string& folder = {});

// Why a file could not be read, for messages ("it is a folder"); empty for kOk.
const char* WholeFileProblem(WholeFileResult result);
