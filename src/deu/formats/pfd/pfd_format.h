#pragma once
// CDEUFMT_PFD: the primary flight display, drawn in a 300 x 300 design space
// (x to the right, y down) from its input record alone. Around the record it
// keeps a little state of its own: flash phases, the grey-palette delay and
// the change boxes of the heading reference and of the readout below the
// speed tape.
#include <cstdint>

#include "deu/common/deu_format.h"
#include "deu/draw/readouts.h"
#include "deu/draw/text_set.h"
#include "deu/formats/pfd/pfd_inputs.h"
#include "gfx/qsd_types.h"
#include "lib/control_tables.h"

// The attitude indicator's configuration, set at reset.
struct AttitudeSphereConfig {
  float pitchScale = 0.0f;  // design units per degree of pitch
  double ladderLength = 0.0;
  int32_t sphereWidth = 0, sphereHeight = 0, ladderRange = 0;
  int32_t skyPen = 0, groundPen = 0, ladderPen = 0, horizonPen = 0, labelPen = 0;
};

class CDEUFMT_PFD : public CDEUFMT {
 public:
  static constexpr double kDesignSize = 300.0;

  CDEUFMT_PFD();

  // The format protocol: initialise resets, update then draws one frame.
  int Initialise(double dt) override { return Reset(dt); }
  int Update(double dt) override;
  int Draw() override { return DrawFrame(); }
  int Terminate() override { return 1; }
  bool TakesTrailer() const override { return true; }
  // Takes the record the unit prepared this frame.
  void Prepare(const DeuPreparedRecords& records) override;

  int Reset(double dt);
  int DrawFrame();
  // The instruments in their fixed order, later ones over earlier ones.
  int DrawInstruments();
  void EndFrame() {}
  int Snap();

  // The instruments' entries: each makes its instrument (Pfd..., a class
  // of its own in a file named after it) and draws it.
  int DrawSpeedTape();
  int DrawHeadingScale();
  int DrawModeAnnunciator();
  int DrawVerticalSpeed();
  int DrawAltitudeTape();
  int DrawAttitude();
  int DrawApproachSource();
  int DrawRadioAltitude();
  int DrawSourceCaution();
  int DrawCornerAnnunciation();
  int DrawSideAnnunciation();
  int DrawAoaIndicator();
  int DrawCentreAnnunciation();
  int DrawSpeedReference();
  int DrawMinimums();
  int DrawMarkerBeacon();
  // Every word and number of the instruments above goes out through here.
  virtual void DrawLabel(double x, double y, int slot, int pens, int flags, const char* s);
  void PrintLabel(double x, double y, int slot, int pens, int flags, const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  // A failure flag: its word in a yellow box of the given outline. The word
  // goes straight to the text set, not through DrawLabel.
  template <size_t N>
  void DrawFlagBox(double boxX, double boxY, const QSD_POINT (&box)[N], double wordX, double wordY, int flags,
                   const char* word) {
    DrawFlagBox(boxX, boxY, box, static_cast<int>(N), wordX, wordY, flags, word);
  }

  CDEUTEXT text;
  uint8_t fontsReady = 0;
  CTIMER monoTimer;
  uint8_t monochrome = 0;
  CTIMER headingRefTimer;
  uint8_t headingTruePrev = 1;
  uint8_t headingRefChanged = 0;
  uint8_t flashA = 0, flashB = 0, flashC = 0, flashD = 0, flashE = 0;
  double flashATime = 0.0, flashBTime = 0.0, flashCTime = 0.0, flashDTime = 0.0, flashETime = 0.0;
  uint8_t speedReadoutMode = 1, speedReadoutModePrev = 1, speedReadoutChanged = 0;
  CTIMER speedReadoutTimer;
  AttitudeSphereConfig sphere;
  PFDInputs inputs{};
  // The rolling readouts of the speed and altitude tapes.
  CDEUREADOUT readout;

 private:
  void DrawFlagBox(double boxX, double boxY, const QSD_POINT* box, int points, double wordX, double wordY,
                   int flags, const char* word);
  void CreatePens() const;
  void SetUpFonts();
  // Values the snapshot record keeps room for; nothing reads them.
  uint8_t spareFlags[4] = {};
  double spareDoubles[2] = {};
};
