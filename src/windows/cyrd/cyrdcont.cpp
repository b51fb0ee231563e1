/*
 * Keeps one linked list of panel clients, shared by the whole program, and passes panel events
 * along it. The owner object creates a head entry without a client, and client constructors append
 * behind it. DeliverEvent picks entries by panel name and calls Dispatch, which turns the event
 * kind into a call of one virtual handler. The owner must be constructed before the first client
 * and destroyed after the last.
 */
#include "windows/cyrd/cyrdcont.h"

#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/window/event_queue.h"
#include "windows/yrda/window/window_state.h"

CYRDCONT::Entry* CYRDCONT::m_pModList = nullptr;

CYRDCONT::CYRDCONT() {
  if (m_pModList) {
    std::fprintf(stderr, "Assertion failed: %s, file %s\n", kCyrdListAssert, kCyrdListAssertSource);
    return;
  }
  m_pModList = new Entry{nullptr, nullptr, nullptr};
  // Stays false in a refused second owner, so its destructor leaves the list alone.
  m_owner = true;
}

CYRDCONT::CYRDCONT(const char* panelName) {
  if (!m_pModList) {
    std::fprintf(stderr, "Assertion failed: m_pModList != NULL, file %s\n", kCyrdListAssertSource);
    return;
  }
  char* copy = nullptr;
  if (panelName) {
    const size_t n = std::strlen(panelName);
    copy = new char[n + 1];
    std::memcpy(copy, panelName, n + 1);
  }
  Entry* last = m_pModList;
  while (last->next) last = last->next;
  last->next = new Entry{nullptr, this, copy};
}

CYRDCONT::~CYRDCONT() {
  if (!m_pModList) return;
  if (!m_pModList->next) {
    if (m_owner) {
      delete m_pModList;
      m_pModList = nullptr;
    }
    return;
  }
  // Looking one entry ahead from the head lets the first client be unlinked like the others.
  for (Entry* e = m_pModList; e->next; e = e->next) {
    if (e->next->client != this) continue;
    Entry* gone = e->next;
    e->next = gone->next;
    delete[] gone->panelName;
    delete gone;
    return;
  }
}

int32_t CYRDCONT::OnOpen(int32_t, int32_t) { return 0; }
int32_t CYRDCONT::OnClose() { return 0; }
bool CYRDCONT::OnHotspotDown(const char*) { return false; }
bool CYRDCONT::OnHotspotUp(const char*) { return false; }
int32_t CYRDCONT::Update() { return 0; }
bool CYRDCONT::OnHotspotTurn(const char*, int32_t) { return false; }

bool CYRDCONT::Dispatch(const YRDA_EVENT* event) {
  if (!event) return false;
  YRDA_PANEL* panel = event->panel ? YRDAeventPanel() : nullptr;
  switch (event->kind) {
    case 1:
    case 3:
      // The handler's result is dropped and false returned, so later clients of the panel hear of
      // the opening too.
      OnOpen(event->x, event->y);
      return false;
    case kYrdaEventClosed:
      OnClose();
      return false;
    case kYrdaEventPressed:
    case kYrdaEventReleased:
    case kYrdaEventTurned: {
      // The hotspot is named by the panel record; an index outside it names
      // nothing.
      if (!panel || event->hotspot < 0 || event->hotspot >= panel->hotspotCount) return false;
      const char* name = panel->hotspots[event->hotspot].name;
      // For a turn, x carries the wheel notches instead of a point.
      if (event->kind == kYrdaEventTurned) return OnHotspotTurn(name, event->x);
      return event->kind == kYrdaEventPressed ? OnHotspotDown(name) : OnHotspotUp(name);
    }
    default:
      return false;
  }
}

bool CYRDCONT::DeliverEvent(const YRDA_EVENT* event) {
  if (!m_pModList || !event) return false;
  const std::string_view eventPanel = TextView(event->panelName);
  for (Entry* e = m_pModList->next; e; e = e->next) {
    // With clients registered for A, B and null, an event of B skips the first, tries the second,
    // and reaches the third only if the second returned false.
    if (e->panelName && e->panelName[0] && !TextEqualNoCase(std::string_view(e->panelName), eventPanel))
      continue;
    if (e->client && e->client->Dispatch(event)) return true;
  }
  return false;
}

int32_t CYRDCONT::ClientCount() {
  if (!m_pModList) return -1;
  int32_t n = 0;
  for (Entry* e = m_pModList->next; e; e = e->next) ++n;
  return n;
}
