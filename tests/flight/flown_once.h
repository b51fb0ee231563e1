#pragma once
// A flight flown once for every test of a suite, and what was recorded of
// it. Recording::stopped is empty, or why the flight stopped short.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "display_checks.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "sample_pilot.h"
#include "support/source_paths.h"

namespace flight {

template <class Recording>
class FlownOnce : public ::testing::Test {
 public:
  static const Recording& Rec() { return *rec_; }

 protected:
  // The trainer started, then fly(deck, recording).
  template <class Fly>
  static void FlyOnce(Fly fly) {
    deck_ = std::make_unique<FlightDeck>(BuildRootFolder());
    rec_ = std::make_unique<Recording>();
    fly(*deck_, *rec_);
  }
  // The sample flight on the noon clock: the preflight keyed and the
  // inertial units aligned, then fly(deck, pilot, recording).
  template <class Fly>
  static void FlySampleOnce(Fly fly) {
    FmcSetLocalTimeSource(&NoonClock);
    noonClock_ = true;
    FlyOnce([&](FlightDeck& deck, Recording& rec) {
      if (const std::string e = StartAligned(deck); !e.empty()) {
        rec.stopped = "not aligned: " + e;
        return;
      }
      SamplePilot pilot{deck, kWholeFlightCruise};
      fly(deck, pilot, rec);
    });
  }
  static void TearDownTestSuite() {
    rec_.reset();
    deck_.reset();
    if (noonClock_) FmcSetLocalTimeSource(nullptr);
    noonClock_ = false;
  }

 private:
  static inline std::unique_ptr<FlightDeck> deck_;
  static inline std::unique_ptr<Recording> rec_;
  static inline bool noonClock_ = false;
};

// Flights told apart by the row of a table, each flown once in the program
// the first time a test reads it, on its own trainer: fly(deck, recording,
// row).
template <class Recording, size_t Rows>
class FlownOncePerRow {
 public:
  template <class Fly>
  static const Recording& Rec(size_t row, Fly fly) {
    static std::unique_ptr<Recording> recs[Rows];
    if (!recs[row]) {
      auto rec = std::make_unique<Recording>();
      {
        FlightDeck deck(BuildRootFolder());
        fly(deck, *rec, row);
      }
      recs[row] = std::move(rec);
    }
    return *recs[row];
  }
};

}  // namespace flight
