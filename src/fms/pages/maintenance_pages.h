#pragma once
// The maintenance pages, reached from the maintenance index (47, a page of
// the page list without a handler): views of fixed texts (48), sensor status
// (52, 53), start-up options (54), the CDU test (55), the program identity
// (56), the option summary (57), adjustable values (58), two values (59), an
// item list (60) and the maintenance code page (61). Pages 48, 52 and 53 are
// gates: a maintenance code at 6R opens page 60 or 61.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"

// Lamp the CDU test lights besides the offset lamp (which the page manager
// lights while the test runs).
constexpr uint8_t kCduTestLamp = 4;

// The option summary: the weight each option flag adds to the option code.
// The fourth and ninth weights are those of the codes in use (6 and 192), so
// some codes stand for more than one set of flags.
constexpr int kOptionFlagCount = 22;
constexpr int32_t kOptionWeights[kOptionFlagCount] = {
    1,    2,    4,    6,    8,     32,    64,    128,    192,    256,    512,
    1024, 2048, 4096, 8192, 16384, 32768, 65536, 131072, 262144, 524288, 1048576};
constexpr int kOptionsFirstTag = 949;  // the ten lines of the summary, 949-958
constexpr int kOptionsLines = 10;
constexpr int kOptionsTagView = 947;
constexpr int kOptionsTagLabel = 948;

// The maintenance status words draw as variants: 1 normal (2), 0 failed
// (3), 2 in test (4); another value leaves the tag as it was.
void SetStatusWord(SMcdu& cdu, int tag, int32_t word);

// One page of several views (48, 54, 55, 57): PREV PAGE and NEXT PAGE step
// through them and wrap.
class CMaintViewsBase : public CduPage {
 public:
  int Snap() override;
  int16_t view = 0;
  int16_t viewCount = 1;

 protected:
  void StepView(const PageContext& c);
};

class CPAGE48 : public CMaintViewsBase {
 public:
  CPAGE48() { viewCount = 3; }
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE48> kLineKeys;

 private:
  void Code(const PageContext& c, int key);
};

class CPAGE52 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE52> kLineKeys;

 private:
  void Index(const PageContext& c, int key);
  void Code(const PageContext& c, int key);
};

class CPAGE53 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE53> kLineKeys;

 private:
  void Index(const PageContext& c, int key);
  void Code(const PageContext& c, int key);
};

class CPAGE54 : public CMaintViewsBase {
 public:
  CPAGE54() { viewCount = 4; }
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE55 : public CMaintViewsBase {
 public:
  CPAGE55() { viewCount = 2; }
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE56 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE57 : public CMaintViewsBase {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  int optionCount = 0;
  int32_t optionCode = 0;

 private:
  void Summarise(const PageContext& c);
  void Draw(const PageContext& c);
};

class CPAGE58 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE58> kLineKeys;

 private:
  void Store(const PageContext& c, int key);
};

class CPAGE59 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE60 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE61 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);

 private:
  int16_t listPosition = 0;
  int16_t pageCount = 1;
};
