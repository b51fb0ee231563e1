/*
 * SetUp and TearDown both reset the global NdbDatabase, which db merely names, so records left by
 * one test cannot reach the next.
 */
#pragma once
// A clean navigation store around every test.
#include <gtest/gtest.h>

#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"
#include "support/ndb_reset.h"

class NdbTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() { ResetNdbDatabase(); }
  NdbStore& db = NdbDatabase;
};
