#pragma once
// How the guidance, prediction and performance objects join the FMC's
// frame: one small interface the FMC calls in a fixed order, and a null
// object that stands in for each until it is built.
#include <memory>

class CSFMFMC;

class FmcGuidanceObject {
 public:
  virtual ~FmcGuidanceObject() = default;
  // Kind 1 initialises (start-up, database change, full reset), kind 0
  // releases at shutdown; 1 when done.
  virtual int Init(int kind, CSFMFMC& fmc) = 0;
  // The object's step in a frame while the FMC runs.
  virtual void Update() = 0;
  // The power was lost long enough to drop the FMC: what was being flown is
  // forgotten.
  virtual void PowerLossReset() = 0;
  // The flight has ended (flight phase 9), just before the FMC's full reset.
  virtual void PhaseReset() = 0;
  // The object's snapshot record, transferred at its place in the FMC's
  // record (docs/snapshots.md); 1 when done.
  virtual int Snap() = 0;
  // The FMC's published block came back from a snapshot; an object that
  // keeps results in it takes them back.
  virtual void BlockRestored() {}
};

// An object not built yet: initialises and steps without doing anything and
// saves nothing in snapshots.
class NullGuidanceObject final : public FmcGuidanceObject {
 public:
  int Init(int, CSFMFMC&) override { return 1; }
  void Update() override {}
  void PowerLossReset() override {}
  void PhaseReset() override {}
  int Snap() override { return 1; }
};

// The shared null object.
FmcGuidanceObject& NoGuidanceObject();

// The FMC's guidance, prediction and performance objects by role. Each slot
// holds the null object until its object is built.
struct FmcGuidanceObjects {
  FmcGuidanceObject* sequencing = &NoGuidanceObject();     // lateral sequencing and path construction
  FmcGuidanceObject* performance = &NoGuidanceObject();    // performance tables and values
  FmcGuidanceObject* predictions = &NoGuidanceObject();    // predictions along the plans
  FmcGuidanceObject* legCalc = &NoGuidanceObject();        // leg calculations
  FmcGuidanceObject* lateral = &NoGuidanceObject();        // lateral guidance
  FmcGuidanceObject* path = &NoGuidanceObject();           // lateral path and steering
  FmcGuidanceObject* vertical = &NoGuidanceObject();       // vertical guidance
  FmcGuidanceObject* verticalSpeed = &NoGuidanceObject();  // vertical-speed laws
};

// The guidance objects an FMC owns. Their classes live above the FMC, so
// the FMC is handed a builder that makes them for it; while they live they
// fill its slots and read views, and they give them back when the FMC
// destroys them.
class FmcGuidanceSet {
 public:
  virtual ~FmcGuidanceSet() = default;
};
using FmcGuidanceBuilder = std::unique_ptr<FmcGuidanceSet> (*)(CSFMFMC& fmc);
