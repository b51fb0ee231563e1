#pragma once
// The events the page manager sends to the page handlers.
#include <cstdint>

enum CduPageEvent : uint8_t {
  kPageInitialise = 1,   // to all pages at start-up, once per CDU
  kPageShown = 2,        // to the page that became current
  kPageIdle = 3,         // to the current page in a frame without a key
  kPageLineKey = 4,      // line key with an empty scratchpad
  kPageFunctionKey = 5,  // function key; its number is in the key event
  kPageEntry = 6,        // line key with an accepted entry
  kPageDelete = 7,       // line key with DELETE
  kPageExec = 8,         // to all pages: EXEC with the EXEC lamp lit
  kPageErase = 9,        // to all pages: erase the pending modification
  kPageLeft = 10,        // to the page that was current
  kPageReset = 11,       // to all pages at the FMC's first start
  kPagePerFrame = 12,    // to all pages once per frame
};
