#pragma once
// Rich text pages are stored as RTF. This reads and writes the part of RTF
// the page editor writes: the font and colour tables, font size, bold,
// italic, underline, colour, left/centre/right paragraphs and paragraph and
// line breaks. Other control words and destinations are skipped.
#include <string>

#include "platform/rich_text.h"

std::string LessonRtfWrite(const PlatformRichText& text);
// False when the text is no RTF ("{\rtf" first) or its groups do not close.
bool LessonRtfRead(const std::string& rtf, PlatformRichText* text);
