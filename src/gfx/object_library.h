#pragma once
// The vector object library: named drawings (objects of primitives) in
// nested groups, with the tables their primitives refer to: colours, line
// styles and the font table (the FONT files the library's texts are written
// in, each loaded into the font registry with the five sizes the library
// gives). Read from and written to one markup file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/clist.h"
#include "gfx/vector_primitives.h"

// Result codes of the library's readers and writers.
constexpr int OLB_DONE = 0;
constexpr int OLB_NO_FILE = -1;       // writers: no file or library, or it cannot be created
constexpr int OLB_NOT_XML = 1;        // the first tag is not the xml processing instruction
constexpr int OLB_END_OF_FILE = 2;    // the file ends inside an element, or before its first tag
constexpr int OLB_NOT_TOP_LEVEL = 3;  // an element the top level does not take
constexpr int OLB_TOO_NEW = 4;        // the file's version is newer than the program's
constexpr int OLB_MISSING = 5;        // a required attribute is missing
constexpr int OLB_UNEXPECTED = 6;     // too many attributes, or one the element does not take
constexpr int OLB_NESTED = 7;         // an element inside one that cannot hold it
constexpr int OLB_BAD_COMPONENT = 8;  // a colour component outside 0..255
constexpr int OLB_BAD_ALPHA = 9;      // an alpha outside 0..1
constexpr int OLB_NOT_ALLOWED = 11;   // an element or close tag not allowed there
constexpr int OLB_BAD_VALUE = 12;     // a bad flag, keyword or pen width
constexpr int OLB_INCOMPLETE = 17;    // a primitive closed without all its parts
constexpr int OLB_UNREADABLE = 18;    // the file cannot be read

// What a result code means, for people.
const char* ObjLibResultText(int result);

// Item kinds.
constexpr int32_t OBJKIND_LIBRARY = 1;
constexpr int32_t OBJKIND_GROUP = 2;
constexpr int32_t OBJKIND_OBJECT = 3;
constexpr int OBJ_NAME_MAX = 64;
// The deepest a file's groups nest (a top-level group is level 1); a file
// with deeper groups is refused with OLB_NESTED. Every level of reading,
// writing, copying and freeing costs a stack frame.
constexpr int OBJ_GROUP_DEPTH_MAX = 32;

class CTAG;

class COBJITEM {
 public:
  // Stores 1, 2 or 3; other values change nothing.
  void SetKind(int32_t kind);
  int32_t GetKind() const { return m_kind; }
  // The first 64 characters; null changes nothing.
  void SetName(const char* text);
  const char* GetName() const { return m_name.c_str(); }

 protected:
  COBJITEM() = default;
  ~COBJITEM() = default;

 private:
  int32_t m_kind = 0;
  std::string m_name;
};

// A named drawing: primitives drawn head first. It owns them.
class COBJECT : public COBJITEM {
 public:
  COBJECT() { SetKind(OBJKIND_OBJECT); }
  ~COBJECT() { RemoveAll(); }
  COBJECT(const COBJECT&) = delete;
  COBJECT& operator=(const COBJECT&) = delete;

  // Replaces the name and primitives by copies of the source's.
  COBJECT* Assign(const COBJECT& source);
  // Takes ownership; a null primitive, or one already in the object, is not added.
  void AddPrimitive(CPRIMITIVE* primitive);
  void RemovePrimitive(CPRIMITIVE* primitive);
  void RemoveAll();
  int GetCount() const { return m_primitives.GetCount(); }

  void BringForward(CPRIMITIVE* primitive);
  void BringToFront(CPRIMITIVE* primitive);
  void SendBackward(CPRIMITIVE* primitive);
  void SendToBack(CPRIMITIVE* primitive);
  CPRIMITIVE* GetFirst() const { return m_primitives.GetHead(); }
  CPRIMITIVE* GetLast() const { return m_primitives.GetTail(); }
  CPRIMITIVE* GetNext(CPRIMITIVE* primitive) const;
  CPRIMITIVE* GetPrev(CPRIMITIVE* primitive) const;

  // The primitive whose extent holds the point and whose extent's centre is
  // nearest to it (the earlier of equals); null when none holds it.
  CPRIMITIVE* HitTest(double x, double y) const;
  CPRIMITIVE* PickAt(double, double) const { return nullptr; }

  // The own transforms of every primitive.
  void Translate(double dx, double dy);
  void Rotate(double da);
  void Scale(double s) { Scale(s, s); }
  void Scale(double sx, double sy);
  // The geometry of every primitive.
  void Move(double dx, double dy);

  // Into the current view, head first.
  void Draw(double x, double y) const { Draw(x, y, 0.0, 1.0, 1.0); }
  void Draw(double x, double y, double angle) const { Draw(x, y, angle, 1.0, 1.0); }
  void Draw(double x, double y, double angle, double scale) const { Draw(x, y, angle, scale, scale); }
  void Draw(double x, double y, double angle, double sx, double sy) const;

  // Replaces the primitives by those a shape list describes.
  COBJECT* AssignShape(const QSD_SHAPE* shape) {
    FromShape(shape);
    return this;
  }
  void FromShape(const QSD_SHAPE* shape);

  // The children after the OBJECT start tag up to its close tag; the whole element.
  int Read(const COBJLIB* lib, FILE* file);
  int Write(const COBJLIB* lib, FILE* file) const;

 private:
  CLIST<CPRIMITIVE*> m_primitives;
};

// A named folder of objects and further groups. It owns them.
class CGROUP : public COBJITEM {
 public:
  CGROUP() { SetKind(OBJKIND_GROUP); }
  ~CGROUP() { RemoveAll(); }
  CGROUP(const CGROUP&) = delete;
  CGROUP& operator=(const CGROUP&) = delete;

  // Takes ownership of a group or an object. Refused (and false): a null
  // item, one of another kind, the group itself or a group that holds it
  // (a group inside itself would never end), one already a member.
  bool AddMember(COBJITEM* item);
  CGROUP* AddGroup(const char* name);
  COBJECT* AddObject(const char* name);
  // Direct members only, groups first.
  COBJITEM* FindMember(const char* name) const;
  CGROUP* FindGroup(const char* name) const;
  COBJECT* FindObject(const char* name) const;
  // Deletes a direct member; nothing for anything else.
  void RemoveMember(COBJITEM* item);
  void RemoveAll();
  int GetGroupCount() const { return m_groups.GetCount(); }
  int GetObjectCount() const { return m_objects.GetCount(); }

  CGROUP* GetFirstGroup() const { return m_groups.GetHead(); }
  CGROUP* GetNextGroup(CGROUP* group) const;
  COBJECT* GetFirstObject() const { return m_objects.GetHead(); }
  COBJECT* GetNextObject(COBJECT* object) const;
  // True when group is this one or lies anywhere inside it.
  bool Holds(const CGROUP* group) const;

  // Copies the source's name and appends copies of its members (as they were
  // when the copy began) behind the members already here.
  CGROUP* Assign(const CGROUP& source);

  // The children after the GROUP start tag up to its close tag; the whole
  // element. The group stands at level `depth` of the file's groups.
  int Read(COBJLIB* lib, FILE* file, int depth = 1);
  int Write(const COBJLIB* lib, FILE* file) const;

 protected:
  // Moves the other group's members behind this one's.
  void TakeMembers(CGROUP& other);

 private:
  CLIST<CGROUP*> m_groups;
  CLIST<COBJECT*> m_objects;
};

// One colour of the colour table.
struct COLORENTRY {
  char name[256];
  char identifier[15];  // "C1", "C2", ... after a save
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  double alpha;  // 0..1
  int32_t pen;   // the driver pen drawing it
};
template <>
struct CListSame<COLORENTRY> {
  bool operator()(const COLORENTRY& a, const COLORENTRY& b) const { return a.pen == b.pen; }
};

// One line style of the line-style table.
constexpr int VECTOR_STIPPLE_MAX = 127;
struct VECTORENTRY {
  char name[256];
  char identifier[15];                   // "V1", "V2", ... after a save
  char stipple[VECTOR_STIPPLE_MAX + 1];  // "1" drawn, "0" left out, one drawing unit each
  int32_t handle;                        // the driver's line style
};
template <>
struct CListSame<VECTORENTRY> {
  bool operator()(const VECTORENTRY& a, const VECTORENTRY& b) const { return a.handle == b.handle; }
};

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

class COBJLIB : public CGROUP {
 public:
  COBJLIB() { SetKind(OBJKIND_LIBRARY); }

  // The first top-level group or object of the name.
  CGROUP* GetGroup(const char* name) const { return FindGroup(name); }
  COBJECT* GetObject(const char* name) const { return FindObject(name); }

  // Replaces the groups, objects and tables by a library file's. A file that
  // fails anywhere leaves the library as it was.
  int Load(const char* path);
  // Reads a library from an open stream as Load does (for the fuzz tests).
  int LoadFrom(FILE* file);
  int Save(const char* path);

  // ---- Colour table ----
  int AddColor(COLORENTRY entry);
  void ModifyColor(const COLORENTRY& entry);
  void RemoveColor(const COLORENTRY& entry);
  COLORENTRY GetColor(int32_t pen) const;
  COLORENTRY GetFirstColor() const;
  COLORENTRY GetNextColor(const COLORENTRY& entry) const;
  // The identifier of the pen's entry into buffer; null when none has it.
  char* GetColorId(char* buffer, size_t size, int32_t pen) const;
  int FindColor(const char* text) const;
  int FindColorByName(const char* name) const;
  void NumberColors();
  void SetDefaultColors();
  int GetColorTableCount() const { return m_colors.GetCount(); }
  int ReadColorTable(FILE* file);
  int WriteColorTable(FILE* file) const;
  // Appends a colour-table file's entries; a failed file adds none.
  int LoadColorTable(const char* path);
  int LoadColorTableFrom(FILE* file);
  int SaveColorTable(const char* path);

  // ---- Line-style table ----
  int AddVector(VECTORENTRY entry);
  void ModifyVector(const VECTORENTRY& entry);
  void RemoveVector(const VECTORENTRY& entry);
  VECTORENTRY GetVector(int32_t handle) const;
  VECTORENTRY GetFirstVector() const;
  VECTORENTRY GetNextVector(const VECTORENTRY& entry) const;
  char* GetVectorId(char* buffer, size_t size, int32_t handle) const;
  int FindVector(const char* text) const;
  int FindVectorByName(const char* name) const;
  void NumberVectors();
  void SetDefaultVectors();
  int GetVectorTableCount() const { return m_vectors.GetCount(); }
  int ReadVectorTable(FILE* file);
  int WriteVectorTable(FILE* file) const;
  int LoadVectorTable(const char* path);
  int LoadVectorTableFrom(FILE* file);
  int SaveVectorTable(const char* path);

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
  CLIST<COLORENTRY> m_colors;
  CLIST<VECTORENTRY> m_vectors;
  CLIST<FONTENTRY> m_fonts;
  std::string m_folder;

  // Takes over the staged library's members and tables.
  void TakeFrom(COBJLIB& staged);
  int ReadHeader(const CTAG& tag);
};
