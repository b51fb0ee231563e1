#pragma once
// The display electronics unit on its own, drawing through the raster
// graphics driver into the views of display units 1 and 2, with the test
// format in place of the primary flight and navigation displays. The other
// modules' blocks belong to the rig and are set by field name, so a picture
// can be scripted; the picture tool and the pixel tests both run it.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "att_dial_fields.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwdu_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "deu/cseideu.h"
#include "deu/deu_test_format.h"
#include "engine_samples.h"
#include "map_dial_script_fields.h"
#include "nd_script_fields.h"

constexpr int kDeuRigViewSize = 360;  // px, the display-unit panels' draw region

// The primary flight display with record fields a script sets: after the
// unit's own preparation each frame, the scripted fields are written over
// the record, so a picture can show what the rig's blocks cannot produce.
class DeuRigPfd : public CDEUFMT_PFD {
 public:
  void Prepare(const DeuPreparedRecords& records) override;
  std::map<std::string, std::function<void(PFDInputs&)>> fields;
};

// The engine formats drawing a sample record in place of the unit's.
class DeuRigEngine1 : public CDEUFMT_ENGINE1 {
 public:
  void Prepare(const DeuPreparedRecords& records) override;
  Engine1Inputs sample{};
};
class DeuRigEngine2 : public CDEUFMT_ENGINE2 {
 public:
  void Prepare(const DeuPreparedRecords& records) override;
  Engine2Inputs sample{};
};
// The attitude-dial format with block fields a script sets, written over the
// block after the unit fills it each frame.
class DeuRigAttDial : public CDEUFMT_ATTDIAL {
 public:
  void Prepare(const DeuPreparedRecords& records) override;
  std::map<std::string, AttDialSetter> fields;
};

class DeuPictureRig {
 public:
  // Loads the raster driver from driverFolder; Ok() tells whether it did.
  explicit DeuPictureRig(const char* driverFolder);
  ~DeuPictureRig();
  DeuPictureRig(const DeuPictureRig&) = delete;
  DeuPictureRig& operator=(const DeuPictureRig&) = delete;

  bool Ok() const { return ok; }
  // Sets one block field by its script name ("adc1.airspeed"); false for a name the rig does not know.
  // "rig.dials 1" has the unit show round dials; "att.FIELD" sets a field of
  // the attitude-dial format's block.
  // A field of the primary flight display's record ("pfd.airspeed") puts
  // that format in place of the test format.
  bool Set(const std::string& field, double value);
  // Sets a field of the navigation display's record ("nd.ident ABC") or,
  // with "rig.nd 1", shows that display in place of the test format; or a
  // text field of the primary flight display's record ("pfd.rollModeText");
  // or, with "rig.engine NAME", routes display unit 2 to an engine format
  // drawing the sample NAME of engine_samples.h.
  bool SetText(const std::string& field, const std::string& value);
  // Appends an entry to one of the FMC's route images: "IMAGE PATH SYMBOL LAT1
  // LON1 LAT2 LON2 COURSE1 COURSE2 RADIUS TURN IDENT [ALTITUDE]" (the fix is
  // the second point; TURN is L, R or E). False on words it cannot use.
  bool AddRouteEntry(const std::string& words);
  // Runs n frames (the start-up pass before the first). Returns 0 when a frame failed.
  int RunFrames(int n);
  // The picture of display unit 1 or 2.
  QImage Picture(int unit) const;

  CSEIDEU& Unit() { return *unit; }
  DeuTestFormat& Format() { return format; }
  DeuRigPfd& Pfd() { return pfd; }
  DeuRigAttDial& AttDial() { return attDial; }

 private:
  bool SetNdText(const std::string& field, const std::string& value);
  void Publish();

  bool ok = false;
  bool initialised = false;
  QWidget host;
  std::array<const void*, kModuleDataSlots> savedSlots{};
  std::unique_ptr<CXEQ> exec;
  std::unique_ptr<CSEIDEU> unit;
  DeuTestFormat format;
  ScriptedNd nd;
  DeuRigPfd pfd;
  ScriptedMapDial mapDial;
  DeuRigEngine1 engine1;
  DeuRigEngine2 engine2;
  DeuRigAttDial attDial;
  CSENVOutput env{};
  CSNVIRUOutput iru[2]{};
  CSNVADCOutput adc[2]{};
  CSNVLRRAOutput lrra[2]{};
  CSHWDUOutput du[2]{};
  CSHWFLPOutput flap{};
  CSHWMCPOutput mcp{};  // published once a script sets one of its fields
  std::unique_ptr<FmcOutputBlock> fmc;
};

// A script: one command a line, '#' starts a comment. "frames N" runs N
// frames; "FIELD VALUE" sets a block field before the frames that follow
// (the navigation display's fields take texts too; "pfd.TEXTFIELD WORDS" a
// text of the primary flight display's record).
// False with the line's number and text in error on a line it cannot use.
bool DeuRunScript(DeuPictureRig& rig, const std::string& script, std::string* error);

// The field names a script may set.
std::string DeuScriptFields();
