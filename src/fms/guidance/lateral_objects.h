#pragma once
// The lateral path and lateral guidance as the FMC's guidance objects: they
// take the `path` and `lateral` slots of one FMC, stand in for its lateral
// read interfaces while they live, copy the FMC's inputs each frame and
// write the LNAV engaged flag, the steering command and the active-waypoint
// data into the FMC's published block.
#include "fms/guidance/cfmlnav.h"
#include "fms/guidance/cfmpath.h"
#include "fms/guidance_object.h"
#include "fms/guidance_reads.h"

class CSFMFMC;

class FmcLateralObjects final : public LateralGuidanceReads, public LateralPathReads {
 public:
  explicit FmcLateralObjects(CSFMFMC& fmc);
  ~FmcLateralObjects() override;
  FmcLateralObjects(const FmcLateralObjects&) = delete;
  FmcLateralObjects& operator=(const FmcLateralObjects&) = delete;

  // The frame's step of lateral guidance.
  void Step();
  // Copies the FMC's values into lnav.in.
  void ReadInputs();
  // After a restore: the legs last seen are the restored ones, so that the
  // next frame redraws the route images only when they change, as it did.
  void TakeRestoredLegs();

  bool ProcNavaidTuning() const override;
  Ref32<FlightPlanLeg> FlownLeg() const override;
  bool Engaged() const override { return path.engaged != 0; }
  bool RedrawRequested() const override;
  bool InterceptRequested() const override;
  uint8_t State() const override { return path.captureState; }
  float OffsetTurnBank() const override;
  std::string_view ActiveWaypointIdent() const override;
  bool ArrivalFixPassed() const override { return lnav.arrivalFixPassed != 0; }
  const FmcGuidanceServices* TurnGeometry() const override;
  const FmcHoldPattern& Hold() const override { return hold_; }
  bool FlownFlyBy(const FlightPlanLeg* leg, FmcFlownTurn* out) const override;
  uint8_t EntrySector(char direction, float inbound, float arrival) const override {
    return CFMPATH::ClassifyEntrySector(direction, inbound, arrival);
  }

  CFMPATH path;
  CFMLNAV lnav;

 private:
  class PathSlot final : public FmcGuidanceObject {
   public:
    explicit PathSlot(FmcLateralObjects& o) : o_(o) {}
    int Init(int kind, CSFMFMC& fmc) override;
    void Update() override {}
    void PowerLossReset() override {}
    void PhaseReset() override {}
    int Snap() override { return o_.path.Snap(); }

   private:
    FmcLateralObjects& o_;
  };
  class LateralSlot final : public FmcGuidanceObject {
   public:
    explicit LateralSlot(FmcLateralObjects& o) : o_(o) {}
    int Init(int kind, CSFMFMC& fmc) override;
    void Update() override { o_.Step(); }
    void BlockRestored() override { o_.TakeRestoredLegs(); }
    void PowerLossReset() override { o_.lnav.Reset(); }
    void PhaseReset() override {}
    int Snap() override { return o_.lnav.Snap(); }

   private:
    FmcLateralObjects& o_;
  };

  void FillHold();
  uint8_t OffsetStartAhead() const;

  // The hold the path keeps, as the route images read it.
  FmcHoldPattern hold_;
  // The route image is redrawn when the leg flown or the fly-by arc taken
  // up onto it changed this frame.
  bool redraw_ = false;
  const FlightPlanLeg* lastActive_ = nullptr;
  const FlightPlanLeg* lastFlown_ = nullptr;
  uint32_t lastTurn_ = 0;  // the leg of the fly-by arc taken up, as drawn
  CSFMFMC& fmc_;
  PathSlot pathSlot_{*this};
  LateralSlot lateralSlot_{*this};
};
