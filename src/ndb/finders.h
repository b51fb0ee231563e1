#pragma once
// Finders: locate one record of the loaded navigation database by identifier
// or name, optionally narrowed by region code, latitude, airport, frequency
// or runway. Each returns a pointer into NdbDatabase, or null. Identifiers,
// region codes and names are zero-terminated texts; null means "not given".
#include <cstddef>
#include <cstdint>

#include "ndb/store.h"

NdbAirport* NDBfindAirport(const char* ident, const char* region);
int NDBairportName(const char* ident, const char* region, char* out, size_t outSize);
NdbAirport* NDBairportByIndex(char letter, int32_t index);

NdbGate* NDBfindGate(const char* gate, const char* airport, const char* region);
NdbGate* NDBgateByIndex(int32_t gateIndex, char airportLetter, int32_t airportIndex);
NdbRunway* NDBfindRunway(const char* runway, const char* airport, const char* region);
NdbRunway* NDBrunwayByIndex(int32_t runwayIndex, char airportLetter, int32_t airportIndex);

NdbIls* NDBfindIls(const char* ils, const char* airport, const char* region);
NdbIls* NDBilsByIndex(int32_t ilsIndex, char airportLetter, int32_t airportIndex);
NdbIls* NDBfindIlsByFreq(float frequency, const char* airport, const char* region);
NdbIls* NDBfindIlsByFreqRunway(float frequency, const char* airport, const char* region, const char* runway);
NdbIls* NDBfindNearbyIls(const char* ils);
NdbIls* NDBfindIlsAnyAirport(const char* ils);
NdbIls* NDBfindIlsInList(const char* ils, double latitude, double longitude, float frequency);

NdbVhf* NDBfindVhf(const char* ident, const char* region);
NdbVhf* NDBfindVhfAt(const char* ident, const char* region, double latitude);
int NDBvhfName(const char* ident, const char* region, char* out, size_t outSize);
int NDBvhfNameAt(const char* ident, const char* region, double latitude, char* out, size_t outSize);
NdbVhf* NDBvhfByIndex(char letter, int32_t index);
NdbVhf* NDBfindVhfNearest(const char* ident, const char* region, double latitude, double longitude);

NdbAdf* NDBfindAdf(const char* ident, const char* region);
NdbAdf* NDBfindAdfAt(const char* ident, const char* region, double latitude);
int NDBadfName(const char* ident, const char* region, char* out, size_t outSize);
int NDBadfNameAt(const char* ident, const char* region, double latitude, char* out, size_t outSize);
NdbAdf* NDBadfByIndex(char letter, int32_t index);

NdbWaypoint* NDBfindWaypoint(const char* ident, const char* region);
NdbWaypoint* NDBfindWaypointAt(const char* ident, const char* region, double latitude);
NdbWaypoint* NDBwaypointByIndex(char letter, int32_t index);

NdbAirway* NDBfindAirway(const char* name);
NdbAirway* NDBairwayByIndex(char letter, int32_t index);
// outcome: 1 found, 0 airways of that name exist but none holds the fix,
// 255 no airway of that name.
NdbAirway* NDBfindAirwayWithFix(const char* name, const char* fix, uint8_t* outcome);
NdbAirway* NDBfindAirwayFrom(const char* name, int32_t start, uint8_t* outcome);
int NDBcountAirways(const char* name);

// kind 1/11 departures, 2/12 arrivals, 3/13 approaches.
NdbProcedure* NDBfindProcedure(const char* name, int kind, const NdbAirport* airport);
NdbTransition* NDBfindTransition(const char* name, const NdbProcedure* procedure);
NdbTransition* NDBgetTransition(const char* name, const NdbProcedure* procedure);

NdbHold* NDBfindHoldForFix(const void* fix);
NdbCompanyRoute* NDBfindCompanyRoute(const char* name);
// The airport with the smallest nearby distance below bound, once a nearby
// pass is complete.
NdbAirport* NDBnearestAirport(double bound);

// Builds every lookup index of the loaded database (the finders otherwise
// build a bucket's index on its first lookup). The loader calls it at the end
// of a load, so that no lookup inside a frame pays for it.
void NdbBuildIndexes();
