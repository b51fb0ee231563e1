#pragma once
// FMC scratchpad messages of the guidance and performance objects. A message
// is posted to and withdrawn from a CDU engine by its code; the text, colour
// and queue are the page list's, and the engine absorbs a repeated post, a
// post to a full queue and the withdrawal of a message not shown.
#include <string>
#include <string_view>

class SMcdu;

// Codes this layer posts.
constexpr int kFmcMsgNotOnInterceptPath = 25;  // lateral guidance cannot capture or has dropped out
constexpr int kFmcMsgDragRequired = 49;        // overspeed in the descent
constexpr int kFmcMsgSteepDescent = 50;        // the path is steeper than 7 degrees
constexpr int kFmcMsgTargetLegDeleted = 54;    // the target leg was removed

// The CDUs a producer writes to.
struct FmcMessageCdus {
  SMcdu* left = nullptr;
  SMcdu* right = nullptr;    // null on a single-CDU installation
  SMcdu* current = nullptr;  // the CDU whose page event is being served
};

// One CDU; nothing without one.
void PostFmcMessage(SMcdu* cdu, int code);
void ClearFmcMessage(SMcdu* cdu, int code);
// A message of the whole FMC: the left CDU first, then the right one.
void PostFmcMessageBoth(const FmcMessageCdus& cdus, int code);
// The text a message shows from its next post on, on both CDUs.
void SetFmcMessageTextBoth(const FmcMessageCdus& cdus, int code, const char* text);
// Message 50's text, naming the constraint's fix when there is one; it fits
// the scratchpad's 24 characters.
std::string SteepDescentText(std::string_view fixIdent);
void ClearFmcMessageBoth(const FmcMessageCdus& cdus, int code);
