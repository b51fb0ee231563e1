#pragma once
// Database identity (config.ndb) and the small text utilities the loader and
// the finders share.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Reads the identity file of the current database directory into
// NdbDatabase; 0 when a file was read, 1 when neither could be opened.
int NDBreadConfig();
// True when both directories' config.ndb carry the same, non-empty
// "@NDB_IDENT"; a missing file or identity is never the same database.
bool NDBsameIdent(const char* dirA, const char* dirB);

// Removes every carriage return and line feed at the end of line.
void NDBstripNewline(char* line);
// Buffered line reader: reset 1 empties the buffer; otherwise the next line
// of the stream (at most 119 characters, line end kept) or null at its end.
const char* NDBnextLine(std::FILE* stream, int reset);
// The country text of a region code into out (room for 8 characters).
void NDBregionText(const char* region, char* out);
// Empties text when flag is nonzero and text is present.
void NDBclearText(int flag, char* text);

// A database file's path: the directory, one '/', the file name.
std::string NdbJoinPath(std::string_view dir, std::string_view file);
// The value of key in the KEY=value lines of text ("" when absent); found
// tells whether the key occurs.
std::string_view NdbConfigValue(std::string_view text, std::string_view key, bool* found);
