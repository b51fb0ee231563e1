#pragma once
// The navigation-performance limit the pilot enters on the leg page, the
// position reference page and the navigation performance page. It is one
// value (the leg page keeps it) and the three pages take it alike: the
// same range, the same answers to a refused entry, and the same default
// after DELETE (the leg page's default for the flight's phase and height,
// which its frame step keeps up to date).
constexpr float kNavLimitLeast = 0.0f;  // NM
constexpr float kNavLimitMost = 99.9f;  // NM
// A number outside the range; a text that is no number (letters, two parts).
constexpr int kNavLimitMsgOutOfRange = 12;
constexpr int kNavLimitMsgInvalid = 11;
// An entry below the actual navigation performance is taken with this message.
constexpr int kNavLimitMsgBelowActual = 57;
// DELETE while no limit is entered.
constexpr int kNavLimitMsgInvalidDelete = 16;
