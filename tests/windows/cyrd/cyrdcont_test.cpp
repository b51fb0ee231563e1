/*
 * Checks how panel events reach CYRDCONT clients. The fixture builds a small panel tree and a list
 * owner; a test then creates logging clients, posts an event, takes it back off the queue and
 * hands it to the static DeliverEvent. The clients write to one shared log, so its order shows who
 * was asked and in what order. Registration lasts from a client's constructor to its destructor,
 * and needs a list owner to exist first.
 */
#include "windows/cyrd/cyrdcont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../yrda/yrda_fixture.h"
#include "windows/yrda/window/event_queue.h"

namespace {

// A client that logs what it was told and recognises the hotspots it is
// given.
class LogClient : public CYRDCONT {
 public:
  LogClient(const char* panel, std::vector<std::string>* log, std::string tag, std::string recognised = "")
      : CYRDCONT(panel), m_log(log), m_tag(std::move(tag)), m_recognised(std::move(recognised)) {}
  int32_t OnOpen(int32_t x, int32_t y) override {
    m_log->push_back(m_tag + " open " + std::to_string(x) + "," + std::to_string(y));
    // Returning 1 here does not claim the event: delivery goes on to later clients and
    // DeliverEvent still reports false for opens and closes.
    return 1;
  }
  int32_t OnClose() override {
    m_log->push_back(m_tag + " close");
    return 1;
  }
  bool OnHotspotDown(const char* name) override {
    // Logged before the name is compared, so a client that declines a hotspot still leaves a trace
    // of having been asked.
    m_log->push_back(m_tag + " down " + name);
    return m_recognised == name;
  }
  bool OnHotspotUp(const char* name) override {
    m_log->push_back(m_tag + " up " + name);
    return m_recognised == name;
  }
  bool OnHotspotTurn(const char* name, int32_t notches) override {
    m_log->push_back(m_tag + " turn " + name + " " + std::to_string(notches));
    return m_recognised == name;
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_tag, m_recognised;
};

class PanelClients : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDA_PANEL* top = NewTop();
    // The panel is named in lower case while the clients register as "CDUL", so each delivery to
    // it also relies on the match ignoring case.
    AddChildren(top, {"cdul", "MCP"});
    cdu = &top->children[0];
    mcp = &top->children[1];
    cdu->hotspots = YRDAhotspotArrayAlloc(2);
    cdu->hotspotCount = 2;
    TextCopy(cdu->hotspots[0].name, "EXEC");
    TextCopy(cdu->hotspots[1].name, "PREV");
  }
  // Posts one event and delivers it; the delivery's result.
  bool Deliver(YRDA_PANEL* panel, uint8_t kind, int32_t hotspot = 0) {
    // The 7 and 8 are the position for an open; for a turn the 7 arrives as the notch count.
    YRDApostEvent(panel, kind, hotspot, 7, 8);
    const YRDA_EVENT* e = YRDAnextEvent();
    return CYRDCONT::DeliverEvent(e);
  }
  // Built without a panel name, this creates the list the clients join and is not itself counted.
  // Clients local to a test body are gone before the fixture destroys it.
  CYRDCONT owner;
  YRDA_PANEL* cdu = nullptr;
  YRDA_PANEL* mcp = nullptr;
  std::vector<std::string> log;
};

TEST_F(PanelClients, ClientsOfAPanelMatchItsNameInAnyCaseAndUnnamedOnesHearEveryPanel) {
  EXPECT_FALSE(Deliver(cdu, kYrdaEventOpened));  // nobody registered
  LogClient named("CDUL", &log, "named");
  LogClient none(nullptr, &log, "null");
  LogClient empty("", &log, "empty");
  EXPECT_FALSE(Deliver(cdu, kYrdaEventOpened));
  EXPECT_FALSE(Deliver(mcp, kYrdaEventClosed));
  EXPECT_EQ(log, (std::vector<std::string>{"named open 7,8", "null open 7,8", "empty open 7,8", "null close",
                                           "empty close"}));
}

TEST_F(PanelClients, AHotspotEventReachesTheNextClientOnlyWhenTheFirstDeclinesIt) {
  LogClient first("CDUL", &log, "first", "EXEC");
  LogClient second("CDUL", &log, "second", "PREV");
  EXPECT_TRUE(Deliver(cdu, kYrdaEventPressed, 0));
  EXPECT_TRUE(Deliver(cdu, kYrdaEventReleased, 1));
  EXPECT_FALSE(Deliver(cdu, kYrdaEventPressed, 5));  // no such hotspot: nobody is asked
  EXPECT_EQ(log, (std::vector<std::string>{"first down EXEC", "first up PREV", "second up PREV"}));
  // A turn carries its notches; a client that does not turn passes it on.
  log.clear();
  EXPECT_TRUE(Deliver(cdu, kYrdaEventTurned, 1));
  // The second client recognises PREV, so the turn ends there with true.
  EXPECT_EQ(log, (std::vector<std::string>{"first turn PREV 7", "second turn PREV 7"}));
  CYRDCONT base("CDUL");
  YRDApostEvent(cdu, kYrdaEventTurned, 0, -2);
  // Dispatch is called on the client directly, bypassing the list; the base class declines the
  // turn even though the panel matches.
  EXPECT_FALSE(base.Dispatch(YRDAnextEvent()));
}

TEST_F(PanelClients, ADestroyedClientLeavesTheOthersRegistered) {
  LogClient a("CDUL", &log, "a");
  {
    LogClient b("CDUL", &log, "b");
    LogClient c("CDUL", &log, "c");
    EXPECT_EQ(CYRDCONT::ClientCount(), 3);
  }
  // On the heap so that it can be destroyed while the fixture's list is still in use. The count of
  // 2 is a and d, since b and c left with their scope.
  auto* d = new LogClient("CDUL", &log, "d");
  EXPECT_EQ(CYRDCONT::ClientCount(), 2);
  Deliver(cdu, kYrdaEventClosed);
  EXPECT_EQ(log, (std::vector<std::string>{"a close", "d close"}));
  delete d;
  EXPECT_EQ(CYRDCONT::ClientCount(), 1);
}

TEST_F(PanelClients, ASecondListOwnerLeavesTheListAsItWas) {
  LogClient a("CDUL", &log, "a");
  { CYRDCONT second; }
  EXPECT_EQ(CYRDCONT::ClientCount(), 1);
}

// A plain TEST without the fixture, so no owner exists; the count of -1 marks the absence of a
// list.
TEST(PanelClientList, DeliveringWithoutAListDoesNothing) {
  YRDA_EVENT e{};
  EXPECT_EQ(CYRDCONT::ClientCount(), -1);
  EXPECT_FALSE(CYRDCONT::DeliverEvent(&e));
}

}  // namespace
