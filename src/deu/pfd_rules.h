#pragma once
// The field rules of the primary flight display's preparation, one small
// function each, so the dial formats' preparations compute their fields of the
// same name the same way.
#include <cstdint>

#include "deu/deu_inputs.h"
#include "lib/data_words.h"

struct DeuSpeedBugs;

// A data word from a value and a status; the value is kept as it is, markers included.
CDWDOUBLE DEUword(double value, DW_SSM status);
CDWINT DEUintWord(int32_t value, DW_SSM status);
// A word by its marker rule.
CDWDOUBLE DEUwordS(double value);
CDWDOUBLE DEUwordV(double value);
CDWDOUBLE DEUwordA(double value);
CDWDOUBLE DEUwordF(double value);
CDWDOUBLE DEUwordD(double value);
CDWINT DEUwordI(int32_t value);
// A word copied from a data-word source (rule W).
CDWDOUBLE DEUwordW(const CDWDOUBLE& source);

// A confirmation timer: while the condition holds it runs up to its cap; the
// answer is whether it has passed the confirmation time. Otherwise it is 0.
bool DEUconfirm(float* timer, bool condition, double dt, float cap, float confirmTime);

// Speeds.
CDWDOUBLE DEUpfdAirspeed(const DeuAirData& airData);
bool DEUpfdAirspeedMismatch(float own, float other);
CDWDOUBLE DEUpfdSpeedTrend(const DeuInertial& inertial);
// Updates the Mach word in place: a valid Mach below the threshold keeps the
// previous value with status 1.
void DEUpfdMach(float mach, CDWDOUBLE* word);
// The least of the stall record's valid maximum-speed words, or the failure marker.
CDWDOUBLE DEUpfdMaxSpeed(const DeuStall& stall);
CDWDOUBLE DEUpfdMaxSpeedCandidate(const DeuStall& stall);
CDWDOUBLE DEUpfdMaxManeuverSpeed(const DeuStall& stall);
CDWDOUBLE DEUpfdMinSpeed(const DeuStall& stall, uint8_t failItemB);
CDWDOUBLE DEUpfdMinManeuverSpeed(const DeuStall& stall, int32_t flapLever, int32_t fmcFlaps,
                                 uint8_t failItemB);

// Attitude.
bool DEUpfdAttitudeMismatch(float own, float other);
CDWDOUBLE DEUpfdSideslip(const DeuInertial& inertial);
// An attitude or heading word of an inertial unit: its no-data marker, which
// the unit publishes while it aligns, is a source that is not valid, so the
// display shows the word's flag as for a failed one.
CDWDOUBLE DEUpfdInertialWord(CDWDOUBLE word);
bool DEUpfdSideslipLarge(const CDWDOUBLE& sideslip);
bool DEUpfdBankAngleExcess(const CDWDOUBLE& roll);
// The flight path vector's height: degrees below the aircraft symbol (the
// pitch less the flight-path angle), so that it stands on the pitch scale
// at the flight-path angle. Without a valid angle or pitch it takes their
// status and keeps the angle.
CDWDOUBLE DEUpfdFpvVertical(const CDWDOUBLE& pitch, float flightPathAngle);
CDWDOUBLE DEUpfdAoa(const DeuAirData& airData, const DeuInertial& inertial, bool onGround);
// The approach reference angle by variant, power, phase and the two
// flight-control records' flap configuration values.
CDWDOUBLE DEUpfdAoaApproach(int32_t variant, bool powered1, bool powered2, bool takeoffActive, bool onGround,
                            float config1, float config2);

// The disagreement flags: steady after the confirmation time, flashing for a while after it.
struct DeuDisagree {
  uint8_t steady, flashing;
};
DeuDisagree DEUpfdDisagree(float* timer, bool condition, double dt);

// Approach receiver.
bool DEUpfdFrequenciesDiffer(float own, float other);
DW_SSM DEUpfdNavIdentStatus(const char* ident, DW_SSM frequencyStatus);
CDWDOUBLE DEUpfdNavCourse(float selectedCourse, DW_SSM frequencyStatus);
bool DEUpfdCoursesDiffer(bool frequenciesDiffer, float own, float other);
// The glideslope: no data while the track (as last prepared) is more than 90
// degrees off the selected course.
CDWDOUBLE DEUpfdGsDeviation(float deviation, DW_SSM frequencyStatus, const CDWDOUBLE& track, float course);
CDWDOUBLE DEUpfdLocDeviation(float deviation, DW_SSM frequencyStatus);
bool DEUpfdLocExpanded(const CDWDOUBLE& loc, const CDWDOUBLE& navCourse, float magneticHeading,
                       bool optionFlag6, int16_t lateralMode);
CDWDOUBLE DEUpfdNavDistance(float distance, DW_SSM frequencyStatus);

// Radio altitude.
CDWDOUBLE DEUpfdRadioAltitude(float radioAltitude);

// The latches of one minimums indication (radio or barometric).
struct DeuMinimumsLatches {
  uint8_t shown = 0, alert = 0, acknowledged = 0;
  float flashTimer = 0.0f;
};
struct DeuMinimumsResult {
  uint8_t shown, alert, flash;
};
// The pilot set minimums in this frame: the panel's minimums-changed byte
// stays set once a minimum was first turned, so it counts together with this
// frame's knob count; read as a level, it would show the readout again in the
// frame after a reset press took it away.
bool DEUecpMinimumsSet(const DeuEcp& ecp);
// One frame: `height` the radio altitude or the altitude word, `previous`
// its value in the last frame, `typeMatches` the panel's minimums type is
// this indication's.
DeuMinimumsResult DEUpfdMinimums(DeuMinimumsLatches* l, const CDWINT& minimums, const CDWDOUBLE& height,
                                 float previous, bool resetByte, bool minimumsSet, bool onGround,
                                 bool typeMatches, double dt);

// What the preparation keeps from frame to frame.
struct DeuPfdState {
  float prevAltitude = 0.0f, prevRadioAlt = 0.0f;  // ft
  DeuMinimumsLatches baroMinimums, radioMinimums;
  int32_t baroMinimumsValue = 0;
  uint8_t radioAltBand = 0, radioAltAcknowledged = 0;  // the radio-altitude alert latch pair
  uint8_t radioAltBoxLatch = 0;
  float radioAltBoxTimer = 0.0f;
  // Confirmation timers, s.
  float pitchTimer = 0.0f, rollTimer = 0.0f, airspeedTimer = 0.0f, altitudeTimer = 0.0f;
  // Mode-change timers, s.
  float statusTimer = 0.0f, pitchModeTimer = 0.0f, rollModeTimer = 0.0f, thrustModeTimer = 0.0f;
  int32_t lastMinimumsType = 0;
};

// Altitude.
bool DEUpfdAltitudeMismatch(float own, float other);
bool DEUpfdBaroAlert(const CDWDOUBLE& altitude, float transitionAltitude, float selectedAltitude,
                     bool standard);
CDWINT DEUpfdAltitudeMetres(const CDWDOUBLE& altitude, bool metricShown);
CDWINT DEUpfdSelectedAltitudeMetres(const CDWDOUBLE& selected, bool metricShown);

// Heading and track.
CDWDOUBLE DEUpfdHeading(const DeuInertial& inertial, bool trueInput, uint8_t* headingTrue);
CDWDOUBLE DEUpfdTrack(const DeuInertial& inertial, const DeuFmc& fmc, bool headingTrue);

// Flight mode annunciator texts by mode code; empty for codes without a text.
const char* DEUpfdStatusText(int code);
const char* DEUpfdPitchModeText(int code);
const char* DEUpfdRollModeText(int code);
const char* DEUpfdThrustModeText(int code);
const char* DEUpfdPitchArmedText(int code);
const char* DEUpfdRollArmedText(int code);
// A mode-change timer: started by a new text, runs until it passes the
// change time, then stops at 0. Answers whether it runs.
bool DEUpfdModeChange(float* timer, bool started, double dt);

// Speed reference block.
int32_t DEUpfdSpeedSourceMode(int32_t selector, const CDWDOUBLE& airspeed, const CDWDOUBLE& speedRefD);
