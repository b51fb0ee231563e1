#pragma once
// Starting and stopping one event for a test from its dialog: the one event
// under test, started and stopped through the kind's routines (here the
// Text event's window through the player's window hooks).
#include <cstdint>

#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"

struct LessonEventTestState {
  bool underTest = false;
  QLPE_Event* started = nullptr;
};
extern LessonEventTestState QLPE_EventTest;

constexpr const char* kMsgNothingToTerminate = "There is no event to terminate";
constexpr const char* kMsgNotTesting = "The event is not testing";

// True when the event started; a kind that starts nothing, or a start that
// fails, leaves no event under test.
uint8_t QLPE_StartEvent(QLPE_Event* event, const LessonWindows& windows, const QLPE_Lesson* lesson);
// True when something was stopped; the event is no longer under test then.
uint8_t QLPE_TerminateEvent(QLPE_Event* event, const LessonWindows& windows);
