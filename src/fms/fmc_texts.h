#pragma once
// The texts of the message boxes the flight plan shows, and their caption.
// docs/flight-plans.md lists them for the user.

constexpr const char* kFmcCaption = "FMC";
// The pilot-waypoint table holds all 150 records.
constexpr const char* kFmcTextPilotTableFull = "No more pilot-defined waypoints can be stored.";
// A procedure leg that needs its fix has none (the transition's name, the leg's number from 1).
constexpr const char* kFmcTextLegWithoutFix = "Procedure %s: leg %d has no fix and is left out.";
// A leg without a fix whose path code the plan cannot stand in for.
constexpr const char* kFmcTextNoStandIn = "Procedure %s: path code %d needs a fix.";
// A transition whose route type does not fit its kind of procedure.
constexpr const char* kFmcTextRefusedRouteType = "Transition %s: route type '%c' is not accepted here.";
// A company-route element whose fix was not found (its second text, the route).
constexpr const char* kFmcTextRouteFixMissing = "Company route %s: fix %s was not found and is left out.";
// The identifier lookup of the CDU pages is not there (the route).
constexpr const char* kFmcTextLookupUnavailable =
    "Company route %s: fixes cannot be looked up without the CDU pages.";
// The check of all company routes: its report could not be written, its summary.
constexpr const char* kFmcTextReportNotWritten = "The company-route report %s cannot be written.";
constexpr const char* kFmcTextRouteCheck = "%d company routes built, %d failed.";
// A snapshot whose flight plans are not whole lists: the restore is refused.
constexpr const char* kFmcTextSnapPlansDamaged =
    "Snap File Error.  The flight plans in the snapshot are damaged; the FMC keeps its own.";
