#include "fms/guidance/fmc_messages.h"

#include "fms/cdu/smcdu.h"

void PostFmcMessage(SMcdu* cdu, int code) {
  if (cdu) cdu->PostFmcMessage(code);
}

void ClearFmcMessage(SMcdu* cdu, int code) {
  if (cdu) cdu->ClearFmcMessage(code);
}

void PostFmcMessageBoth(const FmcMessageCdus& cdus, int code) {
  PostFmcMessage(cdus.left, code);
  PostFmcMessage(cdus.right, code);
}

void ClearFmcMessageBoth(const FmcMessageCdus& cdus, int code) {
  ClearFmcMessage(cdus.left, code);
  ClearFmcMessage(cdus.right, code);
}
