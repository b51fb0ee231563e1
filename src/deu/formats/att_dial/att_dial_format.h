#pragma once
// CDEUFMT_ATTDIAL: the attitude-dial format, drawn on a 300 x 300 design
// space (x to the right, y down) from its input block alone. The unit's side
// option chooses the side instruments: the airspeed dial above the bearing
// dial on the left, or the altimeter above the vertical-speed dial on the
// right; the attitude indicator, the heading display below it and the mode
// annunciations take the other side.
#include <cstdint>

#include "deu/common/deu_format.h"
#include "deu/formats/att_dial/att_dial_block.h"
#include "deu/formats/att_dial/att_dial_layout.h"

class CDEUFMT_ATTDIAL : public CDEUFMT {
 public:
  // The format protocol: initialise stores the layout, update then draws.
  int Initialise(double dt) override;
  int Update(double dt) override;
  int Draw() override;
  int Terminate() override { return 1; }
  // Takes the block the unit filled this frame.
  void Prepare(const DeuPreparedRecords& records) override;

  int InitLayout();
  // Positions by layout, the ILS flags, the flashers and the radio-altitude readout.
  void UpdateLayout();
  void UpdateFlags(double dt);
  // The radio altitude as the readout shows it: rounded to the band's step.
  static int32_t RadioAltitudeReadout(double feet);

  // Sets the palette the instruments draw with; done in every draw.
  static void SetPalette();
  // The instruments in their order, later ones over earlier ones.
  void DrawInstruments();
  // The round instruments of the chosen side.
  void DrawSideInstruments();

  // Attitude indicator.
  int DrawAttitude();
  // The sky, ground, horizon line (its ends written to horizon) and pitch
  // ladder of an attitude about a centre.
  void DrawAttitudeSphere(const QSD_POINT& centre, const AttitudeSphereStyle& style, double pitch,
                          double roll, QSD_POINT horizon[2]);
  int DrawFlightDirector();
  // The flight director as one command cue, not two bars.
  bool CommandCueStyle() const;
  int DrawBankScale();
  // The pitch a ladder rung's label reads, for a rung g degrees above the horizon.
  static double LadderLabel(double g);
  // Radio altitude and ILS scales.
  int DrawRadioAltitude();
  int DrawLocalizer();
  int DrawGlideslope();
  // The radio-altitude dial's angle for a height: a turn per 1000 ft, 0 to 360.
  static double RadioAltitudeAngle(double feet);
  // Heading display.
  int DrawHeadingDisplay();
  // a - b brought into -180..180.
  static double AngleDifference(double a, double b);
  // The heading bug's turn: parked at the arc's end when 100 degrees or more away.
  static double HeadingBugTurn(double heading, double selected);
  // Annunciations.
  int DrawModeAnnunciations();
  int DrawMarkerAnnunciation();
  int DrawLowerAnnunciation();
  // Text of size 0.08 fills a cell of this size.
  static void SetTextCell(double width, double height);

  double designWidth = 0.0, designHeight = 0.0;

  // Derived state, rewritten by every update.
  uint8_t markerGate = 0;  // nothing sets it
  uint8_t ilsValid = 0;
  uint8_t locPointerShown = 0;
  uint8_t gsScaleShown = 0;
  uint8_t gsPointerShown = 0;
  uint8_t raReadoutShown = 0;
  double raReadoutTimer = 0.0;
  int32_t raReadoutValue = 0;  // ft
  uint8_t warningOn = 0;
  double warningTimer = 0.0;
  uint8_t minimumsShown = 0;
  double minimumsTimer = 0.0;

  AttDialLayout layout{};
  AttDialBlock inputs{};
};
