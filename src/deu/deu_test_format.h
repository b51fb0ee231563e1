#pragma once
// A format for trying the unit's routing and the picture tool: an attitude
// picture (sky, ground and horizon by the selected inertial unit's pitch and
// roll), the selected air-data computer's airspeed and the view's name, in a
// 300 x 300 design space. It counts what it drew into each view.
#include <map>
#include <string>

#include "deu/common/deu_format.h"

struct DeuTestInputs {
  double pitch = 0.0;     // deg, nose up
  double roll = 0.0;      // deg, right wing down
  double airspeed = 0.0;  // kt
};

class DeuTestFormat : public CDEUFMT {
 public:
  static constexpr double kDesignSize = 300.0;
  static constexpr double kPitchScale = 4.0;  // design units per degree

  void Prepare(const DeuPreparedRecords& records) override;
  int Initialise(double dt) override;
  int Update(double dt) override;
  int Draw() override;
  int Terminate() override;
  bool TakesTrailer() const override { return true; }

  DeuTestInputs inputs;
  double time = 0.0;  // s, of the update pass
  std::map<std::string, int> drawsByView;
};
