#pragma once
// The program's command line as the application started with it (argv[0]
// first), for modules that take a word of it; empty in tests.
#include <string>
#include <vector>

extern std::vector<std::string> XEQCommandLine;
