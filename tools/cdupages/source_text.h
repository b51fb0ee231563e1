#pragma once
// Reading the lines and words of the page sources (inside the page compiler).
#include <string>
#include <vector>

namespace cdupages {

// Splits a line into words; "quoted text" is one word without its quotes.
std::vector<std::string> Words(const std::string& line);
std::vector<std::string> Lines(const std::string& text);
// A whole number in [lo, hi] (decimal, or hex with 0x).
bool Number(const std::string& s, long lo, long hi, long& out);
bool Real(const std::string& s, double& out);
// "line N: what".
std::string Where(size_t line, const std::string& what);
int HexDigit(char c);
// Page names are file names in the source and the display folder: 1-16
// letters, digits and '-'.
bool PageNameOk(const std::string& name);
extern const char* const kPageNameRule;

}  // namespace cdupages
