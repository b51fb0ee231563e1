#pragma once
// The navigation database a lesson asks for. A lesson names its database
// folder; the request is recorded here and the player carries out the switch
// over several frames, restoring and saving snapshots so that the simulation
// stands the same before and after (LessonPlayer::SwitchDatabase).
#include <string>

// Snapshots of the lesson scratch folder the switch restores and saves: the
// state on the first database, saved when the player starts
// (LessonReferenceSnapshot), and the state after the last switch.
constexpr const char* kLessonReferenceSnapshot = "reference.snp";
constexpr const char* kLessonSwitchedSnapshot = "dbswitch.snp";

constexpr const char* kMsgDatabaseFolder = "The navigation database folder %s cannot be opened.";
constexpr const char* kMsgDatabaseNotLoaded =
    "The navigation database in %s could not be loaded; the database in %s stays in use.";
// What the trainee sees while the database loads, and then how long it took.
constexpr const char* kDatabaseLoadingText = "Loading the navigation database\n%s";
constexpr const char* kDatabaseLoadedText = "The navigation database\n%s\nwas loaded in %s.";

// Records the folder the player switches to in its next frame; an empty
// folder stands for the database the program started with. Always true.
bool QLPE_SetDatabasePath(const char* folder);

// A duration for people: "1 h 2 min 5 s", "2 min 0 s", "4 s"; below ten
// seconds with tenths ("0.4 s").
std::string LessonDurationText(double seconds);
