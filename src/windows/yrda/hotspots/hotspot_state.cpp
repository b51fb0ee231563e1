// Hotspots by name: enable, disable, hide and show, press, the hotspot
// command.
#include <cstring>

#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/event_queue.h"

namespace {

// A null panel or an index outside 0 to hotspotCount - 1 gives null, so the index callers need no
// check of their own. The result points into the panel's array, so changes through it change the
// record itself.
YRDA_HOTSPOT* At(YRDA_PANEL* panel, int32_t index) {
  if (!panel || !panel->hotspots || index < 0 || index >= panel->hotspotCount) return nullptr;
  return &panel->hotspots[index];
}

// Runs action index when it has an object to show.
void RunIfObject(YRDA_HOTSPOT* h, YRDA_PANEL* panel, int32_t index) {
  // The index is worked out from the hotspot's state, so its range is tested before it is used on
  // actionObjects.
  if (index >= 0 && index < kYrdaHotspotActions && h->actionObjects[index])
    YRDAhotspotRunAction(h, panel, index);
}

// The action runs after disabled is set but before hidden is, so it meets a disabled hotspot that
// this call has not yet hidden.
void Disable(YRDA_HOTSPOT* h, YRDA_PANEL* panel, bool hide) {
  if (!h) return;
  h->disabled = 1;
  RunIfObject(h, panel, YRDAdisabledAction(h->state));
  if (hide) h->hidden = 1;
}

// Mirror of Disable: hidden is cleared only after the action has run. Without show, a hidden
// hotspot becomes enabled but stays hidden.
void Enable(YRDA_HOTSPOT* h, YRDA_PANEL* panel, bool show) {
  if (!h) return;
  h->disabled = 0;
  RunIfObject(h, panel, YRDAnormalAction(h->state));
  if (show) h->hidden = 0;
}

// Hiding keeps the hotspot's own codes and draws nothing from then on;
// showing gives them back.
void HideIn(YRDA_PANEL* panel, const char* hotspotName, bool hide) {
  YRDA_HOTSPOT* h = YRDAhotspotIn(panel, hotspotName);
  if (!h) return;
  if (hide) {
    // Only the first hide saves the codes. A second one would copy the blanked codes over
    // ownActions and the hotspot's own would be lost.
    if (!h->actionsHidden) {
      std::memcpy(h->ownActions, h->actions, sizeof h->actions);
      h->actionsHidden = 1;
    }
    // Blanking stops at the first zero, so the list keeps its length: three codes become three
    // times kYrdaActNothing and the zero after them stays.
    for (char& code : h->actions) {
      if (!code) break;
      code = kYrdaActNothing;
    }
    // The codes are blanked before Disable, so an action it runs already meets the blank ones.
    Disable(h, panel, true);
  } else {
    // A show with no hide before it must not copy, since ownActions then holds no saved codes. The
    // codes are back in place before Enable runs its action.
    if (h->actionsHidden) {
      std::memcpy(h->actions, h->ownActions, sizeof h->actions);
      h->actionsHidden = 0;
    }
    // This clears disabled as well as hidden: a hotspot that was disabled before it was hidden
    // comes back enabled.
    Enable(h, panel, true);
  }
}

// The panel, then each child and each child's children.
template <class F>
void ForTree(YRDA_PANEL* top, F f) {
  if (!top) return;
  f(top);
  for (int32_t i = 0; top->children && i < top->childCount; ++i) {
    YRDA_PANEL& c = top->children[i];
    f(&c);
    for (int32_t j = 0; c.children && j < c.childCount; ++j) f(&c.children[j]);
  }
}

// What a and b mean depends on the command: starting a flash passes both on, setting the state
// takes a as the new state, and the others ignore them. A name not in this panel does nothing,
// which lets ForTree try panel after panel.
void Command(YRDA_PANEL* panel, const char* hotspotName, int32_t command, int32_t a, int32_t b) {
  YRDA_PANEL* top = YRDAstate().topPanel;
  YRDA_HOTSPOT* h = YRDAhotspotIn(panel, hotspotName);
  if (!h) return;
  switch (command) {
    case kYrdaCmdDisable:
      Disable(h, panel, false);
      break;
    case kYrdaCmdEnable:
      Enable(h, panel, false);
      break;
    case kYrdaCmdFlashStart:
      YRDAhotspotFlashStart(top, panel->name, hotspotName, a, b);
      break;
    case kYrdaCmdFlashStop:
      YRDAhotspotFlashStop(top, panel->name, hotspotName);
      break;
    case kYrdaCmdSetState:
      // Unlike Enable, this asks for the action even when it has no object to show, and it leaves
      // the disabled flag as it was.
      h->state = a;
      YRDAhotspotRunAction(h, panel, YRDAnormalAction(a));
      break;
    default:
      break;
  }
}

// The subtraction holds only for a hotspot inside this panel's own array. Null gives -1, which At
// refuses.
int32_t IndexIn(const YRDA_PANEL* panel, const YRDA_HOTSPOT* h) {
  return h ? static_cast<int32_t>(h - panel->hotspots) : -1;
}

}  // namespace

// A name that is not found reaches Disable as null and changes nothing; the caller is not told.
// The other enable and disable calls work the same way.
void YRDAhotspotDisable(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Disable(YRDAhotspotIn(p, hotspotName), p, false);
}

void YRDAhotspotEnable(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Enable(YRDAhotspotIn(p, hotspotName), p, false);
}

void YRDAhotspotDisableHide(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Disable(YRDAhotspotIn(p, hotspotName), p, true);
}

void YRDAhotspotEnableShow(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Enable(YRDAhotspotIn(p, hotspotName), p, true);
}

void YRDAhotspotDisableAt(YRDA_PANEL* root, const char* panelName, int32_t index) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Disable(At(p, index), p, false);
}

void YRDAhotspotDisableHideAt(YRDA_PANEL* root, const char* panelName, int32_t index) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Disable(At(p, index), p, true);
}

void YRDAhotspotEnableAt(YRDA_PANEL* root, const char* panelName, int32_t index) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Enable(At(p, index), p, false);
}

void YRDAhotspotEnableShowAt(YRDA_PANEL* root, const char* panelName, int32_t index) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  Enable(At(p, index), p, true);
}

// 0 means either disabled or not found.
int32_t YRDAhotspotIsEnabled(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  const YRDA_HOTSPOT* h = YRDAfindHotspot(root, panelName, hotspotName);
  return (h && !h->disabled) ? 1 : 0;
}

// With a null panelName the hotspot is looked for in each panel ForTree visits and the result is 1
// even when none has it; with a name, a missing hotspot gives 0. A nonzero flag hides, 0 shows.
int32_t YRDAhotspotHide(const char* panelName, const char* hotspotName, int32_t flag) {
  YRDA_PANEL* top = YRDAstate().topPanel;
  if (!panelName) {
    ForTree(top, [&](YRDA_PANEL* p) { HideIn(p, hotspotName, flag != 0); });
    return 1;
  }
  YRDA_PANEL* p = YRDAfindPanel(top, panelName);
  if (!YRDAhotspotIn(p, hotspotName)) return 0;
  HideIn(p, hotspotName, flag != 0);
  return 1;
}

// The result is 1 even when the hotspot is not found or the command is unknown.
int32_t YRDAhotspotCommand(const char* panelName, const char* hotspotName, int32_t command, int32_t a,
                           int32_t b) {
  YRDA_PANEL* top = YRDAstate().topPanel;
  if (!panelName) {
    ForTree(top, [&](YRDA_PANEL* p) { Command(p, hotspotName, command, a, b); });
  } else {
    Command(YRDAfindPanel(top, panelName), hotspotName, command, a, b);
  }
  return 1;
}

void YRDAhotspotPressAt(YRDA_PANEL* panel, int32_t index, int32_t post) {
  YRDA_HOTSPOT* h = At(panel, index);
  if (!h) return;
  // The look and the event go together: with no room for the event the
  // press is not made at all.
  if (post && YRDAeventCount() >= kYrdaPressRoom) return;
  // Group 0 means no group. In any other group, members whose actionIndex is not 0 are first sent
  // back to action 0, so the press leaves no other member on.
  if (h->group != 0) {
    for (int32_t i = 0; i < panel->hotspotCount; ++i) {
      YRDA_HOTSPOT& o = panel->hotspots[i];
      if (i != index && o.group == h->group && o.actionIndex != 0) YRDAhotspotRunAction(&o, panel, 0);
    }
  }
  // Kind 'T' toggles: from actionIndex 0 it runs action 1, from any other it runs action 0. Other
  // kinds run action 1, and kind 0 follows it at once with action 0, so it does not stay pressed.
  if (h->kind == 'T') {
    YRDAhotspotRunAction(h, panel, h->actionIndex != 0 ? 0 : 1);
  } else {
    YRDAhotspotRunAction(h, panel, 1);
    if (h->kind == 0) YRDAhotspotRunAction(h, panel, 0);
  }
  // Posted last, so the event carries actionIndex as the actions above left it.
  if (post) YRDApostEvent(panel, kYrdaEventPressed, index, h->actionIndex);
}

void YRDAhotspotPress(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDAhotspotPressIn(YRDAfindPanel(root, panelName), hotspotName, 1);
}

// The quiet forms pass post as 0, which skips the event and also the test for queue room, so they
// go through when the queue is full.
void YRDAhotspotPressQuiet(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDAhotspotPressIn(YRDAfindPanel(root, panelName), hotspotName, 0);
}

void YRDAhotspotPressIndex(YRDA_PANEL* root, const char* panelName, int32_t index) {
  YRDAhotspotPressAt(YRDAfindPanel(root, panelName), index, 1);
}

void YRDAhotspotPressIndexQuiet(YRDA_PANEL* root, const char* panelName, int32_t index) {
  YRDAhotspotPressAt(YRDAfindPanel(root, panelName), index, 0);
}

// The name is turned into an index because YRDAhotspotPressAt needs it to skip the hotspot in its
// group and to name it in the event.
void YRDAhotspotPressIn(YRDA_PANEL* panel, const char* hotspotName, int32_t post) {
  const YRDA_HOTSPOT* h = YRDAhotspotIn(panel, hotspotName);
  if (h) YRDAhotspotPressAt(panel, IndexIn(panel, h), post);
}

YRDA_HOTSPOT* YRDAhotspotClearDrawn(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDA_HOTSPOT* h = YRDAfindHotspot(root, panelName, hotspotName);
  if (h) h->highlightDrawn = 0;
  return h;
}
