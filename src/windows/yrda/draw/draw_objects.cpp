/*
 * Answers a client's questions about the draw objects of panels under the top panel: file name,
 * full path and current size. Each query finds the object afresh by panel and object name, then
 * copies the answer into the caller's memory, so the caller holds no pointer into the panel.
 */
#include "windows/yrda/draw/draw_objects.h"

#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/files/panel_paths.h"

namespace {

YRDA_DRAWOBJECT* Find(const char* panelName, const char* objectName) {
  return YRDAfindDrawObject(YRDAstate().topPanel, panelName, objectName);
}

// A cut file name or path names another file: it goes whole or not at all.
int32_t CopyWhole(char* buffer, size_t size, std::string_view text) {
  // Equal length is refused too, since the terminator needs a byte: 8 characters need a buffer of
  // 9.
  if (!buffer || text.size() >= size) {
    TextCopy(buffer, size, "");
    return 0;
  }
  TextCopy(buffer, size, text);
  return 1;
}

}  // namespace

YRDA_DRAWOBJECT* YRDAfindDrawObject(YRDA_PANEL* root, const char* panelName, const char* objectName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  // The loop condition also covers a panel that was not found and one without an object array.
  for (int32_t i = 0; p && p->drawObjects && i < p->drawObjectCount; ++i) {
    if (TextEqualNoCase(TextView(p->drawObjects[i].name), objectName ? objectName : ""))
      return &p->drawObjects[i];
  }
  return nullptr;
}

int32_t YRDAdrawObjectGetFile(const char* panelName, const char* objectName, char* buffer, size_t size) {
  const YRDA_DRAWOBJECT* o = Find(panelName, objectName);
  return o ? CopyWhole(buffer, size, TextView(o->file)) : 0;
}

int32_t YRDAdrawObjectGetPath(const char* panelName, const char* objectName, char* buffer, size_t size) {
  const YRDA_DRAWOBJECT* o = Find(panelName, objectName);
  if (!o) return 0;
  // The name goes through a std::string because YRDApanelPath takes terminated text and a view
  // need not be terminated.
  const std::string path = YRDApanelPath(std::string(TextView(o->file)).c_str());
  if (path.empty()) return 0;
  return CopyWhole(buffer, size, path);
}

int32_t YRDAdrawObjectGetSize(const char* panelName, const char* objectName, YRDA_SIZE* size) {
  const YRDA_DRAWOBJECT* o = Find(panelName, objectName);
  if (!o) return 0;
  // A null size turns the call into a plain test of whether the object exists.
  if (size) *size = o->sizeCurrent;
  return 1;
}
