// What the panel tests share: the build tree's bundled panels loaded as the
// panel host loads them, and a whole trainer run on the build tree's data.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>

#include <cstdint>
#include <functional>
#include <string>

#include "support/message_capture.h"
#include "support/source_paths.h"
#include "windows/yrda/core/panel_record.h"

namespace bundled {

inline const std::string kPanelFolder = std::string(BuildRootFolder()) + "/data/panels";

// A file's bytes, empty when it cannot be read.
std::string ReadFile(const std::string& path);

// The bundled "panels.yrd" loaded and sorted; `panel` is the named one.
class PanelTest : public ::testing::Test {
 protected:
  explicit PanelTest(const char* name) : name_(name) {}
  void SetUp() override;
  void TearDown() override;
  // An element's state, -1 when the panel has no such element.
  int32_t State(const char* element) const;

  MessageCapture messages;
  YRDA_PANEL* top = nullptr;
  YRDA_PANEL* panel = nullptr;

 private:
  const char* name_;
};

// A fresh trainer on the build tree's user.cfg, data set and drivers, until
// its window is closed; its exit status. `configure` runs once the two
// configuration files are read, before the trainer starts.
int RunTheTrainer(const std::function<void()>& configure = {});

// The middle of a hotspot of a panel of the running trainer, in its window's
// pixels; (0, 0) when there is none.
QPoint HotspotMiddle(const char* panel, const char* hotspot);

}  // namespace bundled
