// Fuzz entry of the dialog file reader: any bytes as a dialog file (the corpus
// holds the built-in dialogs and what fuzzing found beyond them). A refused
// file says why and leaves the dialog as it was; an accepted one reads back
// equal from the text the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exec/dialog_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PlatformDialogTemplate dialog;
  dialog.caption = "untouched";
  std::string error;
  if (!DialogFileParse(text, &dialog, &error)) {
    if (error.empty() || dialog.caption != "untouched" || !dialog.items.empty()) std::abort();
    return 0;
  }
  PlatformDialogTemplate again;
  if (!DialogFileParse(DialogFileText(dialog), &again, &error) || !(again == dialog)) std::abort();
  return 0;
}
