#pragma once
// The program's file writer for files users keep: a file is written whole
// into a temporary file beside it and only then takes the target's name, so
// a failed write never leaves a target truncated or half written. A new file
// never takes the place of a file of the same name.
#include <cstdio>
#include <functional>
#include <string>

enum class FileWriteResult {
  kOk = 0,
  kExists,       // a new file's name is taken (WriteNewFile only)
  kNoTemporary,  // the temporary file could not be made in the folder
  kWriteFailed,  // writing or closing the temporary file failed
  kNotPlaced,    // the temporary file could not take the target's name
};

// Writes bytes as the file at path, replacing a file of that name.
FileWriteResult WriteFileReplacing(const std::string& path, const std::string& bytes);
// Writes what write puts into a stream as the file at path, replacing a file
// of that name; nothing is written when write returns false.
FileWriteResult WriteStreamReplacing(const std::string& path, const std::function<bool(FILE*)>& write);
// Writes bytes as a new file at path; kExists when anything has that name.
FileWriteResult WriteNewFile(const std::string& path, const std::string& bytes);

// Why a write failed, for messages; empty for kOk.
const char* FileWriteProblem(FileWriteResult result);
