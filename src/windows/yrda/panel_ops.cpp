#include "windows/yrda/panel_ops.h"

YRDA_PANEL_OPS& YRDApanelOps() {
  static YRDA_PANEL_OPS ops{};
  return ops;
}
