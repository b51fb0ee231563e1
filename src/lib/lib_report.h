#pragma once
// The support library shows nothing itself. Its refusals (an interpolation
// table that cannot be built or is asked without one) go to one report
// function, which the program points at the main window's message boxes;
// while none is set they are dropped.

// text: the message; caption: the caption of the box it is shown in.
using LibReportFunction = void (*)(const char* text, const char* caption);

// Replaces the report function (null drops every report); returns the previous one.
LibReportFunction LIBsetReport(LibReportFunction report);

// Hands one message to the report function.
void LIBreport(const char* text, const char* caption);
