/*
 * Ties one CFMSEQ to one FMC. The constructor claims the sequencing slot, and the destructor gives
 * it up only if this object still holds it. Update refreshes the inputs before running the step
 * that reads them.
 */
#include "fms/guidance/seq_object.h"

#include "fms/csfmfmc.h"

FmcSequencing::FmcSequencing(CSFMFMC& fmc, CFMLNAV* lateral) : fmc_(fmc) {
  seq.Init(1, 0.0, &fmc.planManager);
  seq.lateral = lateral;
  fmc.guidanceObjects.sequencing = this;
}

FmcSequencing::~FmcSequencing() {
  if (fmc_.guidanceObjects.sequencing == this) fmc_.guidanceObjects.sequencing = &NoGuidanceObject();
}

int FmcSequencing::Init(int kind, CSFMFMC& fmc) { return seq.Init(kind, fmc.frameTime, &fmc.planManager); }

void FmcSequencing::Update() {
  seq.mgr = &fmc_.planManager;
  seq.ReadInputs(fmc_);
  seq.in.frameTime = fmc_.frameTime;
  seq.in.flightPhase = fmc_.flightPhase;
  seq.in.legsPlan = fmc_.pageManager.leftState.routeIndex;
  seq.in.positionLegFlag = 0;
  seq.Update();
}
