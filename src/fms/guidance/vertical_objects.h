#pragma once
// Vertical guidance and its vertical-speed laws as the FMC's guidance
// objects: they take the `vertical` and `verticalSpeed` slots of one FMC,
// stand in for its vertical read interface while they live, copy the FMC's
// inputs each frame, rebuild route 0's vertical profile when its
// predictions are new, and write the VNAV outputs and the flight phase into
// the FMC.
#include "fms/guidance/cfmvnav.h"
#include "fms/guidance/cfmvspd.h"
#include "fms/guidance/vertical_profile.h"
#include "fms/guidance_object.h"
#include "fms/guidance_reads.h"

class CSFMFMC;

class FmcVerticalObjects final : public VerticalGuidanceReads {
 public:
  // pred: the predictions whose speed-change distances the speeds use and
  // which read vertical guidance's hold point, constraint nearness, saved
  // cruise altitude and descent type; may be null.
  explicit FmcVerticalObjects(CSFMFMC& fmc, CFMPRED* pred = nullptr);
  ~FmcVerticalObjects() override;
  FmcVerticalObjects(const FmcVerticalObjects&) = delete;
  FmcVerticalObjects& operator=(const FmcVerticalObjects&) = delete;

  // The frame's step of vertical guidance.
  void Step();
  // Copies the FMC's values into vnav.in.
  void ReadInputs();
  // Writes the VNAV outputs into the FMC's block.
  void WriteOutputs();
  // After a restore: the VNAV outputs as the restored block holds them, so
  // that the frames that keep them (waiting for predictions, before VNAV
  // engages) go on from the saved ones.
  void TakeRestoredOutputs();

  Ref32<FlightPlanLeg> ConstraintLeg() const override;
  Ref32<FlightPlanLeg> SpeedConstraintLeg() const override;
  float TargetAltitude() const override { return vnav.targetAltitude; }
  bool DisplayFlag() const override;
  bool CruiseAltitudeRequest() const override;
  float CruiseAltitude() const override { return vnav.cruiseAltitude; }
  float CruiseAltitudeSaved() const override { return vnav.cruiseAltitudeSaved; }
  uint8_t VerticalDirection() const override { return vnav.cruiseRelation; }
  float ConstraintShortfall() const override;
  float ConstraintShortfallRate() const override;
  FmcSpeedTarget SpeedTarget() const override;
  FmcVerticalPath Path() const override;
  // What the descent and required-time pages show of the speed, the
  // constraint and the path vertical guidance flies.
  FmcDescentGuidance Descent() const override;

  VerticalProfile profile;
  CFMVSPD vspd;
  CFMVNAV vnav;

 private:
  class VerticalSlot final : public FmcGuidanceObject {
   public:
    explicit VerticalSlot(FmcVerticalObjects& o) : o_(o) {}
    int Init(int kind, CSFMFMC& fmc) override;
    void Update() override { o_.Step(); }
    void PowerLossReset() override { o_.vnav.Reset(); }
    void PhaseReset() override {}
    int Snap() override;
    void BlockRestored() override { o_.TakeRestoredOutputs(); }

   private:
    FmcVerticalObjects& o_;
  };
  class SpeedSlot final : public FmcGuidanceObject {
   public:
    explicit SpeedSlot(FmcVerticalObjects& o) : o_(o) {}
    int Init(int kind, CSFMFMC&) override { return o_.vspd.Init(kind); }
    void Update() override {}
    void PowerLossReset() override {}
    void PhaseReset() override {}
    int Snap() override { return o_.vspd.Snap(); }

   private:
    FmcVerticalObjects& o_;
  };

  CSFMFMC& fmc_;
  CFMPRED* pred_ = nullptr;
  // An ALT INTV press (one frame) waits for a frame in which vertical
  // guidance is not waiting for predictions.
  uint8_t interventionHeld_ = 0;
  VerticalSlot verticalSlot_{*this};
  SpeedSlot speedSlot_{*this};
};
