#pragma once
// Releasing panels and their windows.

struct YRDA_PANEL;

// Disables input, destroys the panel's windows, frees everything below the
// panel and every array the panel owns. For the library's top panel it also
// destroys the library's own tool windows and frees the bitmap table, the
// configuration tables, the modal list and (when the library allocated it)
// the record itself, and forgets the top panel. Windows the library did not
// create, the main window above all, are never destroyed.
void YRDAfreePanel(YRDA_PANEL* panel);

// Destroys the panel's windows and frees everything below it and every array
// it owns, as YRDAfreePanel does for a panel that is not the top panel, but
// leaves input enabled. The record itself stays.
void YRDAfreePanelContents(YRDA_PANEL* panel);

// Releases a panel tree that a newly loaded tree replaces: its contents, the
// configuration tables (their entries point into it) and, when owned (the
// library allocated it), the record. The bitmap table, which the new tree
// shares, the modal list and the library's tool windows stay.
void YRDAfreeReplacedPanel(YRDA_PANEL* panel, bool owned);

// Destroys the windows of the panel and of every panel below it and clears
// their window-open and shown flags.
void YRDAdestroyWindows(YRDA_PANEL* panel);
