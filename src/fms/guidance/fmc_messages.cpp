/*
 * Passes FMC message posts, withdrawals and text changes on to the CDU engines. A null CDU is
 * skipped, and the two-CDU calls serve the left engine before the right.
 */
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

void SetFmcMessageTextBoth(const FmcMessageCdus& cdus, int code, const char* text) {
  for (SMcdu* cdu : {cdus.left, cdus.right})
    if (cdu) cdu->SetMessageText(code, text);
}

std::string SteepDescentText(std::string_view fixIdent) {
  std::string text = "STEEP DESCENT";
  // The ident is cut to 7 characters: 13 for the base text, 4 for the joining word with its spaces
  // and 7 make 24.
  if (!fixIdent.empty()) text += " TO " + std::string(fixIdent.substr(0, 7));
  return text;
}

void ClearFmcMessageBoth(const FmcMessageCdus& cdus, int code) {
  ClearFmcMessage(cdus.left, code);
  ClearFmcMessage(cdus.right, code);
}
