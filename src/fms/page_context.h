#pragma once
// What a page handler works on in one call: the FMC, the CDU being served,
// that CDU's page state block and the page services. The page manager makes
// one for every event it sends; handlers pass it on to what they call and
// keep none of it, so no page ever works on another call's CDU.

class CSFMFMC;
class SMcdu;
struct CduPageState;
struct CduPageServices;

struct PageContext {
  CSFMFMC& fmc;
  SMcdu& cdu;                       // the CDU being served
  CduPageState& state;              // its page state block
  const CduPageServices& services;  // values pages keep for others
  int cduIndex;                     // 0 left, 1 right
  int page;                         // the page id the event is for
};
