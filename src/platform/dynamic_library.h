#pragma once
// Run-time loading of shared libraries by file name and lookup of their entries.

// Loads the library; a name without a slash is searched in the executable's
// folder first, then on the system's library path. Null when it cannot be loaded.
void* PlatformLoadLibrary(const char* fileName);
// The address of an exported entry, or null.
void* PlatformGetEntry(void* library, const char* entryName);
void PlatformFreeLibrary(void* library);
// Why the last load or lookup failed (empty when it did not).
const char* PlatformLibraryError();

// The folder of the running executable, without a trailing slash.
const char* PlatformExecutableFolder();
