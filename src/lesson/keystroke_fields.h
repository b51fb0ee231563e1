#pragma once
// The fields of a recorded keystroke by their run-time meaning: a panel
// keystroke keeps its action and repeat count in the bytes after the
// indices; a window mouse action keeps its message, rectangle and timing in
// the bytes from the panel index to the end of the hotspot name.
#include <cstdint>
#include <cstring>

#include "lesson/lesson_geometry.h"
#include "lesson/lesson_records.h"

constexpr uint8_t kKeystrokeKey = 0, kKeystrokeBranch = 1, kKeystrokeArm = 2;
constexpr uint8_t kKeystrokePanel = 0, kKeystrokeMouse = 1;
constexpr uint8_t kPanelActionClosed = 2, kPanelActionSelected = 4, kPanelActionReleased = 5;
constexpr int32_t kMsgLeftDown = 513, kMsgLeftUp = 514, kMsgRightDown = 516, kMsgRightUp = 517;

// Offsets inside the record of the mouse action's fields.
constexpr size_t kMouseMessage = 273, kMouseWParam = 277, kMouseLParam = 281, kMouseControl = 289;
constexpr size_t kMouseRect = 293, kMouseText = 309, kMouseTextSize = 49, kMouseFramesHeld = 359;
constexpr size_t kMousePressTime = 361;
static_assert(kMousePressTime + 4 + 17 == offsetof(QLPE_Keystroke, viewX));

template <class T>
T KeystrokeField(const QLPE_Keystroke& k, size_t offset) {
  T v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&k) + offset, sizeof v);
  return v;
}
template <class T>
void SetKeystrokeField(QLPE_Keystroke& k, size_t offset, T v) {
  std::memcpy(reinterpret_cast<uint8_t*>(&k) + offset, &v, sizeof v);
}

inline bool IsKeystroke(const QLPE_Keystroke* k) { return k && k->kind == kKeystrokeKey; }
inline bool IsPanelKeystroke(const QLPE_Keystroke* k) {
  return IsKeystroke(k) && k->source == kKeystrokePanel;
}
inline bool IsMouseAction(const QLPE_Keystroke* k) { return IsKeystroke(k) && k->source == kKeystrokeMouse; }

inline uint8_t PanelAction(const QLPE_Keystroke& k) { return k.byte277; }
inline int32_t RepeatCount(const QLPE_Keystroke& k) { return k.value278; }
inline int32_t MouseMessage(const QLPE_Keystroke& k) { return KeystrokeField<int32_t>(k, kMouseMessage); }
inline LessonRect MouseRect(const QLPE_Keystroke& k) { return KeystrokeField<LessonRect>(k, kMouseRect); }
inline int32_t FramesHeld(const QLPE_Keystroke& k) { return KeystrokeField<int16_t>(k, kMouseFramesHeld); }

inline double KeystrokeStamp(const QLPE_Keystroke& k) {
  double v;
  std::memcpy(&v, k.delay, sizeof v);
  return v;
}
inline void SetKeystrokeStamp(QLPE_Keystroke& k, double ms) { std::memcpy(k.delay, &ms, sizeof ms); }

// False when either is null.
inline bool SamePanelKeystroke(const QLPE_Keystroke* a, const QLPE_Keystroke* b) {
  return IsPanelKeystroke(a) && IsPanelKeystroke(b) && PanelAction(*a) == PanelAction(*b) &&
         std::strncmp(a->panelName, b->panelName, sizeof a->panelName) == 0 &&
         std::strncmp(a->hotspotName, b->hotspotName, sizeof a->hotspotName) == 0;
}
