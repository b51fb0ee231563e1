#pragma once
// The navigation database loader: one reader per record kind, each taking
// the text or the binary form of its file in the current database directory,
// and NDBload, which loads a whole directory and falls back to the previous
// one when a kind fails. Readers return 0 on failure, 1 on success and 2 when
// they stopped early after a warning.

// Empties the store and, given a directory, loads it. 1 on success; 0 when a
// kind failed (the previous directory is then loaded again).
int NDBload(const char* directory);

int NDBreadAirports(const char* file);
int NDBreadAirportNames(const char* file);
int NDBreadGates(const char* file);
int NDBreadRunways(const char* file);
int NDBreadVhfs(const char* file);
int NDBreadVhfNames(const char* file);
int NDBreadAdfs(const char* file);
int NDBreadAdfNames(const char* file);
int NDBreadWaypoints(const char* file);
int NDBreadIls(const char* file);
int NDBreadAirways(const char* file);
// kindName is one of the three procedure kind names.
int NDBreadProcedures(const char* file, const char* kindName);
int NDBreadHolds(const char* file);
int NDBreadCompanyRoutes(const char* file);
int NDBreadMarkers(const char* file);

// Runs every kind reader of the current directory in load order; with
// stopOnFailure the first failure ends the run. Returns 1 when all succeeded.
int NDBreadAllKinds(bool stopOnFailure);

// A text position (N/S two-digit or E/W three-digit degrees, minutes,
// seconds, hundredths); one character gives -200.
float NDBparseLatLon(const char* field);
