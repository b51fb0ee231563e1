#pragma once
// Panel clients: objects that hear about the events of one panel (or of every
// panel). Each registers with the panel name it serves; the panel host hands
// every event of a frame to DeliverEvent.
#include <cstdint>

struct YRDA_EVENT;

class CYRDCONT {
 public:
  // The list owner: the panel host's one member made this way creates the
  // client list. A second owner is a programming error, reported; the list
  // stays as it was.
  CYRDCONT();
  // A client of the named panel (letter case ignored); a null or empty name
  // serves every panel. The list must exist.
  explicit CYRDCONT(const char* panelName);
  // Unregisters; the owner, destroyed last, frees the list.
  virtual ~CYRDCONT();
  CYRDCONT(const CYRDCONT&) = delete;
  CYRDCONT& operator=(const CYRDCONT&) = delete;

  // Opened events (x, y: the event's point).
  virtual int32_t OnOpen(int32_t x, int32_t y);
  virtual int32_t OnClose();
  // Routes an event by kind; true stops the delivery (a hotspot recognised).
  virtual bool Dispatch(const YRDA_EVENT* event);
  virtual bool OnHotspotDown(const char* hotspotName);
  virtual bool OnHotspotUp(const char* hotspotName);
  // Called by the client's own module.
  virtual int32_t Update();
  // The mouse wheel turned over a hotspot: notches, + away from the user.
  // True when the client turned something.
  virtual bool OnHotspotTurn(const char* hotspotName, int32_t notches);

  // Hands the event (the one YRDAnextEvent gave last) to the clients that
  // serve its panel in registration order, until one consumes it; true then.
  static bool DeliverEvent(const YRDA_EVENT* event);
  // Clients registered now (the owner not counted); -1 without a list.
  static int32_t ClientCount();

 private:
  struct Entry {
    Entry* next;
    CYRDCONT* client;
    char* panelName;  // owned copy, or null
  };
  static Entry* m_pModList;
  bool m_owner = false;
};

constexpr const char* kCyrdListAssert = "m_pModList == NULL";
constexpr const char* kCyrdListAssertSource = "main/windows/yrda/cyrdcont";
