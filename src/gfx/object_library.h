#pragma once
// The vector object library: named drawings with the tables their
// primitives refer to. This part holds the library's version and release
// and its font table: the FONT files the library's texts are written in,
// each loaded into the font registry with the five sizes the library gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/clist.h"

// One entry of the font table. Held in memory only (no file or snapshot
// holds its bytes), so it keeps its natural alignment.
struct FONTENTRY {
  char identifier[15];  // "F1", "F2", ... after a save; "F0" when added by AddFont
  char fileName[256];   // the FONT file, as the library file names it
  char fontName[256];   // the registered font's name
  int32_t fontIndex;    // index in the font registry
};

// Entries are the same entry when their font indexes are.
template <>
struct CListSame<FONTENTRY> {
  bool operator()(const FONTENTRY& a, const FONTENTRY& b) const { return a.fontIndex == b.fontIndex; }
};

class COBJLIB {
 public:
  COBJLIB() = default;

  int16_t GetVersion() const { return m_version; }
  void SetVersion(int16_t version) { m_version = version; }
  int32_t GetRelease() const { return m_release; }
  void SetRelease(int32_t release) { m_release = release; }
  // The colour counter and the value Clear resets it to.
  void SetColorCount(int32_t count) { m_colorCount = m_colorCountStart = count; }
  int32_t GetColorCount() const { return m_colorCount; }

  // Empties what a library file fills, before a load.
  void Clear();

  // The folder the font table's file names are taken in (the library file's
  // folder); empty for the working folder. Names that would leave it (an
  // absolute path, a ".." folder) are refused.
  void SetFolder(const char* folder) { m_folder = folder ? folder : ""; }
  const std::string& GetFolder() const { return m_folder; }

  // The FONTTABLE element: read after its start tag up to its close tag, and
  // written whole (nothing for an empty table). Result codes of font_file.h.
  int ReadFontTable(FILE* file);
  int WriteFontTable(FILE* file);

  // Identifiers "F1", "F2", ... in table order.
  void NumberFonts();
  // Appends the entry for a registered font under "F0" with the font's name;
  // its index, or -1 when no font is registered at the entry's index.
  int AddFont(FONTENTRY entry);
  // Removes the first entry of the entry's font index; the font stays registered.
  void RemoveFont(const FONTENTRY& entry);
  // The first entry of the font index; an empty entry with index -1 when none.
  FONTENTRY GetFont(int index) const;
  // The identifier of the entry of the font index into buffer (empty when
  // none); returns buffer (null for a null buffer).
  char* GetFontId(char* buffer, size_t size, int index) const;
  FONTENTRY GetFirstFont() const;
  // The entry after the first of the same font index; an all-zero entry
  // (font index 0) when there is none.
  FONTENTRY GetNextFont(const FONTENTRY& entry) const;
  // The font names in table order, each cut to 31 characters.
  std::vector<std::string> GetFontNames() const;
  // Font index of the first entry whose identifier or font name is text.
  int FindFont(const char* text) const;
  // Font index of the first entry whose font name is text.
  int FindFontByName(const char* text) const;
  int GetFontCount() const { return m_fonts.GetCount(); }

 private:
  int16_t m_version = 1;
  int32_t m_release = 0;
  int32_t m_colorCount = 0;
  int32_t m_colorCountStart = 0;
  CLIST<FONTENTRY> m_fonts;
  std::string m_folder;
};
