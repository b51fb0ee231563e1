#pragma once
// Stroke fonts: a font draws text out of the primitives of each character,
// designed in a box of the font's design width and height and drawn in the
// cell of one of five sizes, at any turn and alignment. Fonts are registered
// by index in the client's font registry; font 0 is the Standard Font, made
// from the built-in glyphs whenever a driver is loaded.
#include <cstdint>
#include <cstdio>

#include "gfx/clist.h"
#include "gfx/font_file.h"
#include "gfx/font_primitives.h"
#include "gfx/qsd_types.h"

constexpr int FONT_NAME_SIZE = 257;  // 256 characters and the terminator
constexpr int FONT_SIZES = 5;
constexpr int FONT_CODES = 256;
// Size codes of the font table and of the object library's texts.
constexpr const char* FONT_SIZE_CODES[FONT_SIZES] = {"XS", "S", "M", "L", "XL"};
// Alignment divisor: alignment 1 centres the text on its position.
constexpr double FONT_ALIGN_DIVISOR = 2.0;

class CFONT {
 public:
  CFONT();
  // Frees the primitives too.
  ~CFONT();
  CFONT(const CFONT&) = delete;
  CFONT& operator=(const CFONT&) = delete;

  const char* GetName() const { return m_name; }
  // At most 256 characters are kept.
  void SetName(const char* text);
  // The design box: width and height that the glyphs are designed in, and
  // the space, kept and written but not used for drawing.
  void SetMetrics(double width, double height, double space);
  double GetDesignWidth() const { return m_designWidth; }
  double GetDesignHeight() const { return m_designHeight; }
  double GetDesignSpace() const { return m_designSpace; }
  // Cell width, height and gap of one size (0..4; other sizes set nothing,
  // GetSize leaves its outputs and the single values read 0.0).
  void SetSize(int size, double width, double height, double space);
  void GetSize(int size, double* width, double* height, double* space) const;
  double GetSizeWidth(int size) const;
  double GetSizeHeight(int size) const;
  double GetSizeSpace(int size) const;

  // Appends a primitive, which the font then owns, to character code
  // (1..255); anything else (and a null primitive) is refused and, when not
  // null, deleted.
  void AddPrimitive(CFONTPRIMITIVE* primitive, int code);
  // Frees the primitives of code (taken modulo 256) and empties its list.
  void ClearCharacter(int code);
  void ClearAll();
  const CLIST<CFONTPRIMITIVE*>& Character(int code) const { return m_characters[code & 0xFF]; }
  // Replaces the character's primitives by those converted from a shape list.
  void SetCharacterFromShape(int code, const QSD_SHAPE* shape);

  // Text left to right or top to bottom, at (x, y) turned by angle (degrees,
  // counter-clockwise). Vertical alignment 0 top, 1 middle, 2 bottom;
  // horizontal 0 left, 1 centre, 2 right (other values: on the position).
  void Text(double x, double y, int size, double angle, int vAlign, int hAlign, const char* text) const;
  void TextVertical(double x, double y, int size, double angle, int vAlign, int hAlign,
                    const char* text) const;
  // Formats into 512 bytes (longer output is cut) and draws.
  void Printf(double x, double y, int size, double angle, int vAlign, int hAlign, const char* format,
              ...) const __attribute__((format(printf, 8, 9)));
  void PrintfVertical(double x, double y, int size, double angle, int vAlign, int hAlign, const char* format,
                      ...) const __attribute__((format(printf, 8, 9)));

  // The FONT file. Load reads into a copy and takes it over only when the
  // whole file was read: it returns 0 then, otherwise the reader's result
  // (FONT_FILE_UNREADABLE when the file cannot be read) and the font is as
  // it was. Save returns 0, or -1 when the file cannot be written. A
  // folder, when given, is the one the file must stay in.
  int Load(const char* path, const char* folder = nullptr);
  int Save(const char* path) const;
  int ReadFont(FILE* file);
  int ReadCharacter(FILE* file, int code);
  int WriteFont(FILE* file, const char* identifier) const;
  int WriteCharacter(FILE* file, int code) const;

 private:
  void ConvertShape(int code, const QSD_SHAPE* shape, double dx, double dy);
  void Layout(double x, double y, int size, double angle, double u, double v, double du, double dv,
              const char* text) const;
  friend void QSDbuildStandardFont();

  char m_name[FONT_NAME_SIZE];
  double m_sizeWidth[FONT_SIZES];
  double m_sizeHeight[FONT_SIZES];
  double m_sizeSpace[FONT_SIZES];
  double m_designWidth = 12.0;
  double m_designHeight = 18.0;
  double m_designSpace = 4.0;
  CLIST<CFONTPRIMITIVE*> m_characters[FONT_CODES];
};

// ---- The font registry --------------------------------------------------------
// 32 slots; registering stops at 31 fonts, so slot 31 is never filled.
constexpr int QSD_FONT_SLOTS = 32;
constexpr int QSD_FONT_LIMIT = 31;

// Registers a font made with new; the registry owns it from then on. Returns
// its index, or -1 when 31 fonts are registered or the font is null. A font
// already registered keeps its index.
int QSDregisterFont(CFONT* font);
// The font at index; null where none is and for an index outside 0..31.
CFONT* QSDgetFont(int index);
// The current font of the text functions; an index outside 0..31 is ignored.
void QSDsetCurrentFont(int index);
int QSDgetCurrentFont();
// Reads a FONT file into a new font and registers it. Returns its index, or
// -1 when the file could not be read whole or 31 fonts are registered. A
// folder, when given, is the one the file must stay in.
int QSDloadFont(const char* path, const char* folder = nullptr);
// Sizes of the font at index; nothing without a font there or for a size
// outside 0..4.
void QSDgetFontSize(int index, int size, double* width, double* height, double* space);
void QSDsetFontSize(int index, int size, double width, double height, double space);
// Text in the current font; without one, in the built-in glyphs at size 0.08
// (size and alignments ignored). Texts are cut to 511 characters.
void QSDfontText(double x, double y, int size, double angle, int hAlign, int vAlign, const char* text);
void QSDfontTextVertical(double x, double y, int size, double angle, int hAlign, int vAlign,
                         const char* text);
// Frees every registered font, then registers the Standard Font as font 0.
void QSDbuildStandardFont();
// Frees every registered font; the count stays until the next build.
void QSDfreeFonts();
