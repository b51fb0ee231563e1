#pragma once
// A compiled page file read back: its screen, fields and keys as text, or
// the whole page as source that compiles to the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "page_source.h"

// Reads a page file image as the engine reads it. The engine's own message
// (through the message box sink) says why it is not a page file.
bool ReadPageSource(const std::vector<uint8_t>& bytes, PageSource& out);

// The page as source. False with a message when the page holds what the
// source cannot write (characters outside printable ASCII, a '"' in a text,
// a '[' before a digit in the screen, reserved bytes).
bool WritePageSource(const PageSource& page, std::string& out, std::string& error);

// The screen (as DumpScreen prints it), then every field and line key with
// its kinds, masks and texts, as the source writes them.
std::string DescribePage(const PageSource& page);
