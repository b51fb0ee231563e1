#pragma once
// The display format protocol: a format is a drawable picture embedded in the
// display electronics unit. It draws only into the view its own channel names
// and is stepped with the executive's kinds: 0 terminate, 1 initialise,
// 2 update then draw. Results are 1 for success.
#include <cstdint>

#include "blocks/deu/deu_channel.h"

struct AttDialBlock;
struct DeuTestInputs;
struct MapDialBlock;
struct MapDialMapInputs;
struct Engine1Inputs;
struct Engine2Inputs;
struct NDInputs;
struct PFDInputs;

// The input records the unit prepared this frame; each format takes its own.
struct DeuPreparedRecords {
  const PFDInputs* pfd = nullptr;
  const NDInputs* nd = nullptr;
  const DeuTestInputs* test = nullptr;
  const AttDialBlock* attDial = nullptr;
  const MapDialBlock* mapDial = nullptr;
  const Engine1Inputs* engine1 = nullptr;
  const Engine2Inputs* engine2 = nullptr;
  const MapDialMapInputs* mapDialMap = nullptr;
};

// What each display unit shows.
enum DEUFormatCode : int16_t {
  kDeuCodeNone = 0,    // nothing is routed
  kDeuCodeBlank1 = 1,  // the unit is blanked (failed)
  kDeuCodeBlank2 = 2,  // the unit is blanked (by its selector)
  kDeuCodePfd = 3,
  kDeuCodeNd = 4,
  kDeuCodeAttDial = 5,
  kDeuCodeDialSet = 6,
  kDeuCodeMapDial = 7,
  kDeuCodeEngine1 = 8,
  kDeuCodeEngine2 = 9,
  kDeuCodeBlankFormat = 10,
};
constexpr int kDeuFormatCodes = 11;
constexpr int kDeuUnits = 6;

// Whether display unit u (1-6) may show code c; any other combination routes
// nothing to the unit, which keeps its last picture.
bool DEUcodeAllowed(int code, int unit);

class CDEUFMT {
 public:
  virtual ~CDEUFMT() = default;

  int Dispatch(int kind, double dt);

  virtual int Initialise(double dt) = 0;
  virtual int Update(double dt) = 0;
  virtual int Draw() = 0;
  virtual int Terminate() = 0;
  // Takes the format's input record, which the unit prepared from its
  // selected sources, every frame before the update pass.
  virtual void Prepare(const DeuPreparedRecords& records) { (void)records; }
  // Formats that take the unit's monochrome request hold one byte after their channel.
  virtual bool TakesTrailer() const { return false; }

  CDEUCHANNEL channel;
  uint8_t trailer = 0;  // the display unit's monochrome request, for formats that take it
};

// The blank picture: clears the unit's view to pen 0.
class CDEUFMT_BLANK : public CDEUFMT {
 public:
  int Initialise(double dt) override;
  int Update(double dt) override;
  int Draw() override;
  int Terminate() override;
  int Snap();

  double designWidth = 0.0;
  double designHeight = 0.0;
};
