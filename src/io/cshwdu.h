#pragma once
// CSHWDU: a display unit's model (units CO and CI). It powers the unit up in
// its first step and publishes the unit's channel descriptor with its power,
// failure and level for the display electronics.
#include <cstdint>

#include "blocks/io/cshwdu_output.h"
#include "blocks/ios/failure_items.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_du.h"

// The two units: options section, failure item and the display source each
// unit takes at power-up (docs/display-units.md).
struct DuUnit {
  const char* optionSection;
  const char* failureItem;
  int16_t source;
};
constexpr DuUnit kDuUnits[2] = {{"DU_CO", FailureItemName(FailureItem::kDuCoFail), 17},
                                {"DU_CI", FailureItemName(FailureItem::kDuCiFail), 25}};
constexpr const char* kDuDefaultTooltip = "Display unit";
// The level the units run at, and what it is divided by before it is published.
constexpr double kDuLevel = 100.0;
constexpr double kDuLevelScale = 100.0;

class CSHWDU : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWDUOutput;

  struct Inputs {
    uint8_t on = 0;
    int16_t source = 0;
    uint8_t failed = 0;
    double level = 0;
    uint8_t tooltipFlag = 0;
    uint8_t spare = 0;
  };

  CSHWDU(CIO_DU* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWDU() override;

  int Run(int kind, double dt) override;
  int Reset();
  int Step();
  int Publish();
  int Snap() override;

  void ReadInputs();
  // The unit's code for a display source: 1-6, 0 for one not listed.
  static int32_t SelectionOf(int16_t source);

  int unit = 0;  // 0 CO, 1 CI
  int16_t source = 0;
  int32_t selection = 0;
  uint8_t previousOn = 0;
  char tooltipText[kDuTooltipChars] = {};
  int32_t failureItem = 0;
  uint8_t firstCall = 1;
  Inputs in;
  Output output{};
  CIO_DU* block = nullptr;
};

void CSHWDUreadInputsCO();
void CSHWDUreadInputsCI();
