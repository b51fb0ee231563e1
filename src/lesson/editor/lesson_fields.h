#pragma once
// Numbers typed into the editor's dialogs: decimal text read with checks, so
// long digit strings never overflow.
#include <cstdint>
#include <string>

// The decimal integer at the start of text (blanks first, a sign allowed),
// clamped to the 32-bit range; 0 for text that is no number.
int32_t LessonParseInt(const std::string& text);
