#pragma once
// Paths inside lessons and the one way the lesson engine opens files.
//
// A lesson stores the names of its files relative to its own folder, with
// backslashes ("\pic\x.bmp", "\..\b\y.wav"); paths written on other systems
// may hold drive letters ("D:\z.avi"). Reading maps both to this system's
// paths. Every file the engine opens must lie inside the lesson, lesson data,
// configuration, snapshot or scratch folder.
#include <cstdio>
#include <string>

#include "exec/whole_file.h"

// The stored form of path against folder; a path with no relative form (the
// folder itself or one above it) stays absolute. Shared buffer: the next
// call overwrites it.
const char* QLPE_PathToRelative(const char* folder, const char* path);
// The path of a stored name read against folder. Shared buffer likewise.
const char* QLPE_PathToAbsolute(const char* folder, const char* stored);

// The allowed folder path lies in, or empty when it lies in none.
std::string LessonConfiningFolder(const std::string& path);
// Reads a file whole through the program's opener, confined as above; a
// refused path reports kOutsideFolder.
WholeFileResult LessonReadFile(const std::string& path, std::string* out, size_t maxBytes);
// Opens a file as a stream with the given mode ("rb", "wb", ...), confined as
// above; null when refused or when it cannot be opened. A cabinet (".cab")
// is unpacked into the scratch folder and its first file opened; a web
// lesson's file that cannot be fetched is looked for in the cabinet of the
// same name.
FILE* QLPE_OpenFile(const char* path, const char* mode);
// The folder of a file's path (up to its last slash), or "." without one.
std::string LessonFolderOf(const std::string& path);
