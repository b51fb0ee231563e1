#pragma once
// String operations of the panel library.
#include <cstddef>

// Drops the blanks and tabs before the first other character and cuts the
// text at its first carriage return or line feed, in place. Null does nothing.
void YRDAstrTrim(char* text);

// The last component of path (after its last '\\' or '/') without the part
// from its last '.', cut to the output's size. A component without a '.'
// is taken whole.
void YRDAfileStem(const char* path, char* output, size_t outputSize);
template <size_t N>
void YRDAfileStem(const char* path, char (&output)[N]) {
  YRDAfileStem(path, output, N);
}
