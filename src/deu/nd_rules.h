#pragma once
// The rules of the navigation display's preparation, one small function per
// field or group, so that the other map format computes the fields it shares
// with the navigation display by the same rule.
#include <cstdint>

#include "deu/common/nd_inputs.h"
#include "deu/deu_inputs.h"
#include "deu/formats/nd/nd_values.h"

// Data words by rule: the value kept, the status by its markers.
CDWDOUBLE NDwordS(double v);
CDWDOUBLE NDwordF(double v);
CDWDOUBLE NDwordD(double v);
CDWDOUBLE NDwordA(double v);
CDWDOUBLE NDwordV(double v);      // failure and no-data markers
CDWDOUBLE NDwordVTest(double v);  // and the deviation test marker

// The range of the first set button (5 ... 640 NM), or 40.
int32_t NDrangeNm(const DeuEcp& ecp);
// A panel status kept when it is 1, 2 or 3, else 0.
int16_t NDpanelStatus(int32_t status);
// Map, approach, VOR or plan from the mode buttons; none set keeps `previous`.
int16_t NDmode(const DeuEcp& ecp, int16_t previous);
bool NDapproachButton(const DeuEcp& ecp);
bool NDmapButton(const DeuEcp& ecp);
// The magnetic word when it is valid, else the true one.
CDWDOUBLE NDreference(const CDWDOUBLE& magnetic, const CDWDOUBLE& trueWord);
// An FMC track, or the inertial one when the FMC's carries a marker.
double NDtrack(float fmcTrack, float inertialTrack);
// Heading-up (0) or track-up (1) display.
void NDdisplayReference(uint8_t firstOptionFlag, int16_t mode, uint8_t* trackUp, uint8_t* headingUp);
// The wind arrow: shown from the show speed and kept down to the keep speed.
uint8_t NDwindShown(const CDWDOUBLE& speed, uint8_t wasShown);
// The FMC's time of arrival in whole seconds as hhmm; the value is written
// only in normal operation, else `eta` keeps it.
void NDwaypointEta(int32_t seconds, CDWDOUBLE* eta);
// The active waypoint's identifier and its status.
int16_t NDwaypointIdent(const char* fmcIdent, char out[8]);
// The radar's range limit stands below the selected range for a second frame.
uint8_t NDradarRangeLimited(double limit, int32_t rangeNm, int32_t previousRange);
// The glideslope deviation with its status from the ILS frequency and the
// angle between the track reference and the selected course.
CDWDOUBLE NDglideslope(double deviation, double ilsFrequency, const CDWDOUBLE& track, double course);
// The vertical deviation readout: on above the on limit, kept above the off limit.
uint8_t NDverticalDeviationShown(const CDWDOUBLE& deviation, uint8_t wasShown);
// The selected-heading line and its timer.
void NDheadingLine(double selectedHeading, bool mapButton, bool centred, int16_t lateralMode, double dt,
                   NDPrepState* state, uint8_t* visible);
// The map's status from the present position and the reference in use.
int16_t NDmapStatus(const NDInputs& nd);
// Four radar outlines: counts held to the points published, unused slots marked.
void NDradarPolygons(const DeuRadar& radar, NDRadarList lists[kNdRadarLists]);
// A fix-page reference: its kind renumbered for the map.
int16_t NDfixKind(int16_t kind);
void NDfixRecord(const DeuFmcFix& fix, NDFixRecord* out);

class CSEIDEU;
// Writes the record from the unit's selected sources; dt is the frame time in seconds.
void NDprepare(const CSEIDEU& unit, double dt, NDPrepState* state, NDInputs* nd);
