#pragma once
// A display unit's I/O block: the unit's channel descriptor as constructed,
// and the tooltip the model hands the on-screen unit.
#include <cstdint>

#include "blocks/deu/deu_channel.h"
#include "exec/snap_participant.h"

constexpr int kDuTooltipChars = 50;

#pragma pack(push, 1)
struct CioDuFields {
  CDEUCHANNEL channel;
  int16_t spare = 0;  // saved in snapshots only
  uint8_t tooltipFlag = 0;
  char tooltipText[kDuTooltipChars] = {};
};
#pragma pack(pop)
static_assert(sizeof(CioDuFields) == 35 + 2 + 1 + kDuTooltipChars);

class CIO_DU : public CSnapParticipant, public CioDuFields {
 public:
  explicit CIO_DU(const char* registrationName);
  int Snap() override;
};
