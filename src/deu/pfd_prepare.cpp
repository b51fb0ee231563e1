// The primary flight display's data preparation.
#include <cstring>

#include "deu/cseideu.h"

void DEUclearPfdInputs(PFDInputs* r) { std::memset(static_cast<void*>(r), 0, sizeof *r); }

int CSEIDEU::PreparePfd(double dt) {
  (void)dt;
  return 1;
}
