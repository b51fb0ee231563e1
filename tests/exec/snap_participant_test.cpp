/*
 * Checks the global list of snapshot participants, which objects join on construction and leave on
 * destruction. Recorder logs its Snap calls, so the walk over the list can be compared with
 * construction order. Since the list is shared, tests rely on earlier participants having been
 * destroyed before they look at its head.
 */
#include "exec/snap_participant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class Recorder : public CSnapParticipant {
 public:
  explicit Recorder(const char* name) : CSnapParticipant(name), m_name(name ? name : "") {}
  int Snap() override {
    g_calls.push_back(m_name);
    return 0;  // ignored by the walk
  }
  std::string m_name;
};

struct Names {
  std::string cls;
  std::string inst;
};

std::vector<Names> ListedNames() {
  std::vector<Names> out;
  for (const SnapParticipantRec* r = SnapParticipantList; r; r = r->next)
    out.push_back({r->className, r->instanceName});
  return out;
}

// Empty pieces between at signs are skipped and a third piece is ignored, so "CIO_NAV@@cioNAV2"
// still gives two halves. If either half is absent, both names stay empty, but the object is
// listed all the same.
TEST(SnapParticipant, SplitsTheRegistrationNameAtTheAtSign) {
  const std::string longHalf(256, 'x');
  struct Case {
    const char* name;
    bool named;
    const char* cls;
    const char* inst;
  } cases[] = {
      {"CSNVADC@cSNVADC1", true, "CSNVADC", "cSNVADC1"},
      {"@CSNAP@cSNAP", true, "CSNAP", "cSNAP"},
      {"CIO_NAV@@cioNAV2", true, "CIO_NAV", "cioNAV2"},
      {"A@b@third", true, "A", "b"},
      {"NOINSTANCE", false, "", ""},
      {"CLASS@", false, "", ""},
      {"@", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroyed at the end of each round, which makes the current object the head of the list
    // every time.
    Recorder p(c.name);
    ASSERT_NE(SnapParticipantList, nullptr);
    EXPECT_EQ(SnapParticipantList->participant, &p);
    EXPECT_EQ(SnapParticipantList->Named(), c.named);
    EXPECT_EQ(SnapParticipantList->className, c.cls);
    EXPECT_EQ(SnapParticipantList->instanceName, c.inst);
  }
  // A half longer than a directory holds cannot be saved and read back.
  const std::string tooLong = "C@" + longHalf;
  // The second half has 256 characters, so the participant is listed but not named.
  Recorder p(tooLong.c_str());
  EXPECT_FALSE(SnapParticipantList->Named());
}

TEST(SnapParticipant, NullNameRegistersNothing) {
  Recorder p(nullptr);
  EXPECT_EQ(SnapParticipantList, nullptr);
}

// Removes the middle, the head and the last entry in turn, the three places where unlinking
// differs.
TEST(SnapParticipant, ListKeepsConstructionOrderAndUnlinksOnDestruction) {
  auto a = std::make_unique<Recorder>("A@a");
  auto b = std::make_unique<Recorder>("BB@b");
  auto c = std::make_unique<Recorder>("C@cc");
  ASSERT_EQ(ListedNames().size(), 3u);
  EXPECT_EQ(ListedNames()[1].cls, "BB");

  b.reset();  // from the middle
  auto names = ListedNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].inst, "a");
  EXPECT_EQ(names[1].inst, "cc");
  a.reset();  // the head
  c.reset();  // the last one
  EXPECT_EQ(SnapParticipantList, nullptr);
}

TEST(SnapParticipant, CallAllRunsEverySnapInListOrder) {
  g_calls.clear();
  Recorder a("A@a"), b("B@b"), c("C@c");
  EXPECT_EQ(SNAPcallAll(), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A@a", "B@b", "C@c"}));
}

TEST(SnapParticipant, ListNamesAppendsCopiesAndCounts) {
  Recorder a("CSNVADC@cSNVADC1"), b("CSNVADC@cSNVADC2");
  // The entry already present and the starting count of 1 show that the call adds to both: two
  // participants bring them to 3.
  std::vector<SnapNamePair> names{{"KEEP", "me"}};
  int32_t count = 1;
  EXPECT_EQ(SNAPlistNames(&names, &count), 1);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(names[0].className, "KEEP");
  EXPECT_EQ(names[2].className, "CSNVADC");
  EXPECT_EQ(names[2].instanceName, "cSNVADC2");
}

TEST(SnapParticipant, BaseSnapTransfersNothingAndReturnsOne) {
  CSnapParticipant p("X@x");
  EXPECT_EQ(p.Snap(), 1);
}

}  // namespace
