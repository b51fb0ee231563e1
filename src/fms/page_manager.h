#pragma once
// CPAGEMGR: the FMC's CDU page manager. It holds the page objects and a page
// state block per CDU, turns each CDU's key event into page events for the
// handler of the page shown, opens the pages of the function keys, drives the
// EXEC lamp and sends the broadcast events. The objects and the handlers that
// receive them are registered in pages/page_table.cpp, one line each.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "fms/cdu_page.h"
#include "fms/page_constants.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_state.h"

class CSFMFMC;

// The page current on both CDUs before the first key.
constexpr int kPageMgrStartPage = kMenuPage;
// The function keys' messages.
constexpr int kPhaseCruise = 4;  // vertical guidance's cruise phase
constexpr int kMsgKeyNotActive = 42;
constexpr int kMsgNoActiveRoute = 36;
// The CDU activity value after a CDU was served.
constexpr int32_t kCduActivityServed = 3;
// EXEC lamp and the lamp a page-34 value lights.
constexpr uint8_t kLampMessage = 1;
constexpr uint8_t kLampExec = 16;
constexpr uint8_t kLampOffset = 8;
constexpr uint8_t kLampChanged = 4;  // the lamp-change marker after an EXEC lamp change
// Bits of the plans' change words the page manager keeps.
constexpr uint16_t kChangeThisFrame = 0x0001;
constexpr uint16_t kChangeSeen = 0x0100;
// Route status (FlightPlan::status).
constexpr uint8_t kRouteActive = 1;
constexpr uint8_t kRouteModified = 2;
constexpr uint8_t kRouteActivation = 3;

// A handler receives the event and the context of the call and works on the
// object it was bound with.
using CduPageHandler = std::function<void(CduPageEvent, const PageContext&)>;

class CPAGEMGR {
 public:
  CPAGEMGR();   // builds the page objects of page_table.cpp, in their order
  ~CPAGEMGR();  // destroys them in the reverse order
  CPAGEMGR(const CPAGEMGR&) = delete;
  CPAGEMGR& operator=(const CPAGEMGR&) = delete;

  // Kind 1: start-up events and the start page; kind 0 keeps only the FMC.
  int Init(int kind, CSFMFMC* owner);
  // The per-frame step, before the engines' frame steps.
  void Poll();
  // Calls the handler of a page id, or with 255 every handler in the broadcast order.
  void Dispatch(int pageId, int event);
  void SetOptionFlags();
  int Snap();

  // --- registration ---
  // A new object owned by the manager; member is its place in the snapshot
  // record (docs/snapshots.md), 0 for none.
  template <class T>
  T& Add(int member) {
    auto object = std::make_unique<T>();
    T& ref = *object;
    objects_.push_back({std::move(object), member});
    found_.clear();
    return ref;
  }
  // Binds a page id to a handler working on object.
  template <class T>
  void Bind(int pageId, T& object, void (T::*handler)(CduPageEvent, const PageContext&)) {
    Bind(pageId, &object,
         [&object, handler](CduPageEvent e, const PageContext& c) { (object.*handler)(e, c); });
  }
  void Bind(int pageId, CduPage* object, CduPageHandler handler);
  // Binds a page to its handler as the page's row declares it (page_ids.h).
  template <int Id, class T>
  void BindPage(T& object) {
    static_assert(std::is_same_v<typename DeclaredPage<Id>::Handler, T>, "not the row's handler");
    Bind(Id, object, &T::HandleEvent);
  }
  void Unbind(int pageId);
  bool HasHandler(int pageId) const;
  // The object bound to a page id, or null.
  CduPage* ObjectOf(int pageId) const;
  // The first object of that class, or null. The pages look each other up
  // in every frame: the answer is kept per class, the objects never change
  // after registration.
  template <class T>
  T* Find() const {
    const size_t slot = FindSlot<std::remove_cv_t<T>>();
    if (slot < found_.size() && found_[slot].known) return static_cast<T*>(found_[slot].object);
    T* found = nullptr;
    for (const Owned& o : objects_)
      if ((found = dynamic_cast<T*>(o.object.get()))) break;
    if (slot >= found_.size()) found_.resize(slot + 1);
    found_[slot] = {const_cast<std::remove_cv_t<T>*>(found), true};
    return found;
  }

  // The context of a call on a CDU (0 left, 1 right) for a page id.
  PageContext Context(int cdu, int pageId = kAllPages);
  // The CDU being served (0 left, 1 right; -1 before the first).
  int ServedCdu() const { return served_; }

  CSFMFMC* fmc = nullptr;  // the owner, from Init

  // The values pages keep for others, wired by the page table.
  CduPageServices services;

  // --- own fields, in the order of their member numbers ---
  uint8_t handlerFlagsV8[2] = {};                     // #1-2
  int32_t handlerIntV8 = 0;                           // #3
  int32_t handlerInts[2] = {};                        // #4-5
  uint8_t execModified = 0;                           // #6: EXEC lit because the edited route is modified
  float selectedPerfValue = kPageNoPerformanceValue;  // #7, read by the performance computations
  float pageValues[2] = {};                           // #8-9: -999 after the start-up events
  uint8_t lampChangeMarker = 0;                       // #10
  uint8_t optionFlags[5] = {};           // #11-15: program level 120 (four), and with the option byte
  uint8_t handlerBytes[21] = {};         // #16-36
  uint8_t handlerFlags[3] = {};          // #37-39
  SavedRouteEntry savedRoutes[10] = {};  // #40: the saved-route list
  int32_t savedRouteCount = 0;           // #41: 0-10
  int8_t savedRouteTarget = -1;          // #42: the entry a save replaces, -1 a new file
  PageMgrValues values = {};             // #49
  uint8_t handlerBytes52[4] = {};        // #52-55
  uint8_t handlerByte57 = 0;             // #57
  PageMgrFixEntry fixEntries59[2] = {};  // #59
  PageMgrFixEntry fixEntries60[2] = {};  // #60
  uint8_t handlerBytes61[2] = {};        // #61-62
  PageMgrFlags flags = {};               // #115
  uint8_t handlerByte116 = 0;            // #116
  CduPageState leftState = {};           // #117
  CduPageState rightState = {};

  // --- saved route files (pages/saved_routes.cpp) ---
  // Rebuilds the list from the folder's route files.
  void ListSavedRoutes(const std::string& folder);
  // Writes the route as a new file (or over savedRouteTarget's), then
  // rebuilds the list; false when nothing was written.
  bool SaveRoute(const FlightPlan* plan);
  // Reads entry index's file into page 15's loaded route; false when it
  // cannot be loaded.
  bool LoadSavedRoute(const std::string& folder, int index);
  void DeleteSavedRoute(int index);
  // The first entry with that route name.
  bool FindSavedRoute(const char* name, int* index) const;
  // The last leg of the airway segment the leg is on (null without a via).
  const FlightPlanLeg* AirwayExitLeg(const FlightPlanLeg* leg) const;

  // Month texts of the pages' dates, January first.
  char monthNames[12][4] = {};

 private:
  struct Owned {
    std::unique_ptr<CduPage> object;
    int member;
  };
  struct Slot {
    CduPage* object = nullptr;
    CduPageHandler handler;
  };
  struct Found {
    void* object = nullptr;  // the class's object, as that class
    bool known = false;
  };
  // One number per class Find is asked for, across all managers.
  static size_t NextFindSlot();
  template <class T>
  static size_t FindSlot() {
    static const size_t slot = NextFindSlot();
    return slot;
  }

  void RegisterPages();  // pages/page_table.cpp
  void WireOwner();      // pages/page_table.cpp: what the FMC keeps of the page objects
  void Serve(int cdu);
  void ServeKeyEvent();
  void FunctionKey(int function);
  void DirectIntercept();
  void EvaluateExecLamp();
  FlightPlan* EditedPlan() const;
  FlightPlan* PlanOf(int pointer) const;
  CduPage* SnapObject(int member) const;

  std::vector<Owned> objects_;
  mutable std::vector<Found> found_;  // Find's answers by FindSlot
  Slot slots_[kCduPageIds];
  int served_ = -1;  // the CDU being served
  CduPageState* Served() { return served_ < 0 ? nullptr : served_ == 0 ? &leftState : &rightState; }
  const CduPageState* Served() const {
    return served_ < 0 ? nullptr : served_ == 0 ? &leftState : &rightState;
  }
};
