#pragma once
// The state of a control element without its configuration. An owner whose
// snapshot record carries its elements whole takes back only this part, so
// that its laws keep their own gains, limits and frame time whatever a file
// holds.
#include "lib/control_elements.h"
#include "lib/control_tables.h"

inline void TakeState(CLAG& e, const CLAG& r) { e.output = r.output; }
inline void TakeState(CDERIV& e, const CDERIV& r) { e.prevInput = r.prevInput; }
inline void TakeState(CINTEG& e, const CINTEG& r) {
  e.state = r.state;
  e.holdValue = r.holdValue;
  e.holdFlag = r.holdFlag;
}
inline void TakeState(CINTEGLIM& e, const CINTEGLIM& r) { TakeState(e.integ, r.integ); }
inline void TakeState(CRATELIMIT& e, const CRATELIMIT& r) {
  e.output = r.output;
  e.lastInput = r.lastInput;
}
inline void TakeState(CRATELIMITLAG& e, const CRATELIMITLAG& r) {
  TakeState(e.rateStage, r.rateStage);
  TakeState(e.lagStage, r.lagStage);
}
inline void TakeState(CDERIVLAG& e, const CDERIVLAG& r) {
  TakeState(e.deriv, r.deriv);
  TakeState(e.lag, r.lag);
}
inline void TakeState(CPID& e, const CPID& r) {
  TakeState(e.integral, r.integral);
  TakeState(e.deriv, r.deriv);
  e.output = r.output;
}
inline void TakeState(CLEADLAG& e, const CLEADLAG& r) {
  e.prevOutput = r.prevOutput;
  e.prevInput = r.prevInput;
}
inline void TakeState(CFADER& e, const CFADER& r) {
  e.weight = r.weight;
  e.on = r.on;
}
inline void TakeState(CFOLLOWER& e, const CFOLLOWER& r) {
  e.output = r.output;
  e.lastInput = r.lastInput;
  TakeState(e.integ, r.integ);
}
inline void TakeState(CDEADBAND& e, const CDEADBAND& r) { e.output = r.output; }
inline void TakeState(CTIMER& e, const CTIMER& r) {
  e.ramp = r.ramp;
  e.output = r.output;
}
inline void TakeState(CEDGE& e, const CEDGE& r) { e.previous = r.previous; }
inline void TakeState(CFLASHER& e, const CFLASHER& r) {
  e.timer = r.timer;
  e.remaining = r.remaining;
  e.phase = r.phase;
  e.output = r.output;
}
inline void TakeState(CDELAYPULSE& e, const CDELAYPULSE& r) {
  TakeState(e.delay, r.delay);
  TakeState(e.pulse, r.pulse);
  TakeState(e.edge, r.edge);
}
