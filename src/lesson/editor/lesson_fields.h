#pragma once
// Numbers typed into the editor's dialogs: decimal text read with checks, so
// long digit strings never overflow.
#include <cstdint>
#include <string>

// The decimal integer at the start of text (blanks first, a sign allowed),
// clamped to the 32-bit range; 0 for text that is no number.
int32_t LessonParseInt(const std::string& text);

// True when text is a whole number: blanks around it, a sign allowed, digits
// only between. Fields read with LessonParseInt are checked with it first.
bool LessonIsInt(const std::string& text);
// True when text is a decimal number (a point and an exponent allowed).
bool LessonIsNumber(const std::string& text);

constexpr const char* kMsgNotANumber = "Please enter a number.";
