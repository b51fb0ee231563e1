/*
 * Models a display unit from input to published channel. The plain pre-frame callbacks reach their
 * instance through the units table, since they carry no object pointer. ReadInputs fills the input
 * record, Step turns it into source and selection, and Publish lays the results over the I/O
 * block's channel. The tooltip takes its own path: read once from the options, it reaches the
 * block in Reset.
 */
#include "io/cshwdu.h"

#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "snap/snap_transfer.h"

namespace {

CSHWDU* units[2] = {};

}  // namespace

CSHWDU::CSHWDU(CIO_DU* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), CSnapParticipant(name), block(ioBlock) {
  // The callback alone tells the units apart: anything but the CI callback makes this unit CO.
  unit = callback == CSHWDUreadInputsCI ? 1 : 0;
  units[unit] = this;
  TextCopy(tooltipText, kDuDefaultTooltip);
}

CSHWDU::~CSHWDU() {
  if (units[unit] == this) units[unit] = nullptr;
}

void CSHWDUreadInputsCO() {
  if (units[0]) units[0]->ReadInputs();
}
void CSHWDUreadInputsCI() {
  if (units[1]) units[1]->ReadInputs();
}

void CSHWDU::ReadInputs() {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  const DuUnit& u = kDuUnits[unit];
  if (firstCall) {
    failureItem = NamedItemTable::FindByName(ios, u.failureItem);
    OptionsDat.GetStringDef(u.optionSection, "TOOLTIP", tooltipText, kDuTooltipChars, kDuDefaultTooltip);
    tooltipText[kDuTooltipChars - 1] = '\0';
    firstCall = 0;
  }
  in.tooltipFlag = ios ? ios->displayUnitSwitch : 0;
  in.on = 1;
  in.source = u.source;
  in.failed = NamedItemTable::IsActive(ios, failureItem) ? 1 : 0;
  in.spare = 0;
  in.level = kDuLevel;
}

int32_t CSHWDU::SelectionOf(int16_t s) {
  switch (s) {
    case 17:
      return 1;
    case 25:
      return 2;
    case 24:
      return 3;
    case 12:
      return 4;
    case 5:
      return 5;
    case 20:
      return 6;
    default:
      return 0;
  }
}

int CSHWDU::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) {
    Reset();
  } else if (kind == XEQ_RUN) {
    Step();
  }
  return Publish();
}

int CSHWDU::Reset() {
  if (block) TextCopy(block->tooltipText, tooltipText);
  return 1;
}

int CSHWDU::Step() {
  // A power change takes one step of its own: selection is -1 at power-up, and the next step maps
  // the source, so CO's 17 gives 1 and CI's 25 gives 2.
  if (in.on != previousOn) {
    previousOn = in.on;
    source = in.on ? in.source : 0;
    selection = in.on ? -1 : 0;
  } else {
    selection = SelectionOf(source);
  }
  if (block) block->tooltipFlag = in.tooltipFlag;
  return 1;
}

int CSHWDU::Publish() {
  // The copy comes first so that the model's own power, failure and level land on top of the
  // block's channel.
  if (block) output.channel.Copy(block->channel);
  output.channel.configured = in.on;
  output.channel.failed = in.failed;
  output.channel.SetLevel(in.level / kDuLevelScale);
  output.selection = selection;
  output.monochromeRequest = in.spare;
  return 1;
}

int CSHWDU::Snap() {
  if (SnapVersion >= 8) SNAPtransfer(&output.monochromeRequest, SNAP_FLAGS, 1);
  SNAPtransfer(&output.spare, SNAP_FLAGS, 1);
  // The record takes four bytes here, so the field passes through an int32 local in both
  // directions.
  int32_t outSelection = output.selection;
  SNAPtransfer(&outSelection, SNAP_INT32, 4);
  output.selection = outSelection;
  SNAPtransfer(&previousOn, SNAP_FLAGS, 1);
  SNAPtransfer(&source, SNAP_INT16, 2);
  SNAPtransfer(&selection, SNAP_INT32, 4);
  return 1;
}
