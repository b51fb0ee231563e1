#pragma once
// Programs a lesson starts: run without a shell, from a program path and an
// argument list, never waited for on the caller's thread.
#include <string>
#include <vector>

// Starts the program; null with *error set when it cannot be started.
void* PlatformProcessStart(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& folder, std::string* error);
// True while the program runs.
bool PlatformProcessRunning(void* process);
// Lets go of the handle; a program still running goes on by itself.
void PlatformProcessRelease(void* process);
