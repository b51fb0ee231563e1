#pragma once
// Formatted text as lessons keep it: paragraphs of runs in a font, size,
// weight, slant, underline and colour, each paragraph aligned; and the
// toolkit's text documents filled from it and read back into it.
#include <cstdint>
#include <string>
#include <vector>

struct PlatformRichRun {
  std::string text;  // one byte a character (the system's 8-bit code page)
  std::string font;  // face name; empty: the default face
  int32_t halfPoints = 24;
  bool bold = false, italic = false, underline = false;
  uint32_t colour = 0;  // 0x00BBGGRR
  bool SameFormat(const PlatformRichRun& o) const {
    return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
           underline == o.underline && colour == o.colour;
  }
  bool operator==(const PlatformRichRun& o) const { return text == o.text && SameFormat(o); }
};

struct PlatformRichParagraph {
  int alignment = 0;  // 0 left, 1 centre, 2 right
  std::vector<PlatformRichRun> runs;
  bool operator==(const PlatformRichParagraph& o) const { return alignment == o.alignment && runs == o.runs; }
};

using PlatformRichText = std::vector<PlatformRichParagraph>;

// A text document of the toolkit (for a rich-text editor), made from the
// text; null without a GUI library. Freed with PlatformRichDocumentFree.
void* PlatformRichDocumentNew(const PlatformRichText& text);
// What the document holds, paragraph by paragraph.
PlatformRichText PlatformRichDocumentRead(const void* document);
void PlatformRichDocumentFree(void* document);
