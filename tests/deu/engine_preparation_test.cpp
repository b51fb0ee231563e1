// The engine formats' data preparation: every gauge from the engines block
// with its markers and default limits, the pens, the N1 reference knob, the
// alerts with their timer, the published running flags, the shared fuel-used
// timer, the second format's page and paired values, and what the input
// stage fills of the engine inputs.
#include <gtest/gtest.h>

#include <functional>

#include "blocks/autoflight/csaptmc_output.h"
#include "deu_fixture.h"

namespace {

// These are the pen numbers the data preparation is expected to write. Where a check below uses a
// plain 15 or 12, it means the same pens as kNormal and kAmber.
constexpr int kRed = 4, kAmber = 12, kGrey = 8, kNormal = 15, kGreen = 2;
// Direct calls of the preparation pass the same time step as one harness frame, so timers advance
// equally whether a test calls Prepare or Frames.
constexpr double kDt = ExecutiveHarness::kFrame;

class DeuEngineTest : public DeuTest {
 protected:
  // The fuel option and the default inputs are written after Start, so nothing done while starting
  // can overwrite them.
  void SetUp() override {
    DeuTest::SetUp();
    Start();
    // With the kilogram flag at 0, flows and tank quantities pass through unscaled. The kilogram
    // test sets it to 1 itself.
    unit->options.flag[kDeuFlagFuelInKg] = 0;
    Defaults();
  }
  // Two engines running normally.
  void Defaults() {
    // Clearing the whole struct first drops whatever an earlier table row put into fields that the
    // loop below does not set, such as the markers, buttons and selectors.
    E() = DeuEngineIn{};
    for (int i = 0; i < 2; ++i) {
      // The order is substitute, value, limit. The substitute is shown only when the value carries
      // a missing marker: {30, -999, 104} shows 30.
      E().n1[i] = {0.0f, 85.0f, 104.0f};
      E().n2[i] = {0.0f, 90.0f, 105.0f};
      // After the value comes the red limit and then the amber one, for pressure and temperature
      // alike. Low pressure is bad, so red 15 lies below amber 25; high temperature is bad, so red
      // 160 lies above amber 140.
      E().oilPressure[i] = {60, 15, 25};
      E().oilTemp[i] = {90, 160, 140};
      E().oilQty[i] = {18, 5};
      E().vibration[i] = {1.0f, 4.0f};
      // 600 lies below the start limit 725, the amber limit 925 and the redline 950, so a test has
      // to raise the EGT or lower a limit to get a coloured pen.
      E().egt[i] = 600;
      E().egtRedline[i] = 950;
      E().egtAmberLimit[i] = 925;
      E().egtStartLimit[i] = 725;
      E().fuelFlow[i] = 2.0f;
      E().n1Target[i] = 90.0f;
    }
  }
  // The accessors return references into the unit, so a write through E() is what the next
  // preparation reads, and R1() and R2() show its latest results without being fetched again.
  DeuEngineIn& E() { return unit->in.engine; }
  Engine1Inputs& R1() { return unit->engine1Inputs; }
  Engine2Inputs& R2() { return unit->engine2Inputs; }
  // The second format goes first on purpose. It works from the running flags published in the
  // frame before, so swapping the calls would let it see the flags of the same step.
  void Prepare() {
    unit->PrepareEngine2(kDt);
    unit->PrepareEngine1(kDt);
  }
};

TEST(DeuEnginePens, LimitsColourTheirSideOfTheGaugeInclusively) {
  // Low values bad: red 10, amber up to 20; high values bad: red 100, amber from 90.
  const struct {
    int value, pen;
  } low[] = {{-5, kRed}, {10, kRed}, {11, kAmber}, {20, kAmber}, {21, kNormal}},
    high[] = {{105, kRed}, {100, kRed}, {99, kAmber}, {90, kAmber}, {89, kNormal}};
  // Each limit is tested at its own value and one unit to the normal side, so changing an
  // inclusive comparison to a strict one fails here: 10 is still red and 11 amber, 20 is still
  // amber and 21 normal.
  for (const auto& c : low) EXPECT_EQ(DEUpenLowLimit(c.value, 10, 20), c.pen) << c.value;
  for (const auto& c : high) EXPECT_EQ(DEUpenHighLimit(c.value, 100, 90), c.pen) << c.value;
  // Unlike the limits above, the threshold is exclusive: the exact value keeps the normal pen and
  // only a larger one turns amber. The constant is cast to float first so that the comparison is
  // made at the precision of the argument.
  EXPECT_EQ(DEUpenThreshold(static_cast<float>(kDeuPairedThreshold)), 15);
  EXPECT_EQ(DEUpenThreshold(static_cast<float>(kDeuPairedThreshold) + 0.01f), 12);
}

TEST_F(DeuEngineTest, EveryGaugeTakesItsValueOrItsMarkerStatus) {
  struct Case {
    const char* name;
    // A case only states how it departs from Defaults; its check then sees the results of both
    // formats, since many values are prepared for each of them.
    std::function<void(DeuEngineIn&)> set;
    std::function<void(const Engine1Inputs&, const Engine2Inputs&)> check;
  };
  const Case cases[] = {
      {"normal values", [](DeuEngineIn&) {},
       [](const Engine1Inputs& a, const Engine2Inputs& b) {
         // The unary plus passes a promoted copy instead of a reference to the field, and makes
         // byte-sized fields print as numbers when a check fails.
         EXPECT_EQ(+a.n1[0].n1Value, 85.0);
         EXPECT_EQ(+a.n1[0].n1Limit, 104.0);
         EXPECT_EQ(+a.n1[0].n1Pens[2], kGrey);
         EXPECT_EQ(+b.n2[1].n2Value, 90.0);
         EXPECT_EQ(+b.n2[1].n2LimitStatus, 3);
         EXPECT_EQ(+a.n2[0].n2Pens[0], kGrey);
         EXPECT_EQ(+a.secondary.oilPressure[0].value, 60);
         // A status of 3 goes with a usable value. In the cases below a -999 or -99999 marker
         // gives 0, and a -888 or -88888 marker gives 1.
         EXPECT_EQ(+a.secondary.oilPressure[0].status, 3);
         EXPECT_EQ(+a.secondary.oilPressure[0].pen, kNormal);
         EXPECT_EQ(+b.secondary.oilTemp[1].value, 90);
         EXPECT_EQ(+b.secondary.vibration[0].vibration, 1.0);
         EXPECT_EQ(+b.secondary.vibration[0].vibrationLimit, 4.0);
       }},
      {"N1 missing takes the substitute",
       [](DeuEngineIn& e) {
         // Both markers lead to the substitute, so engine 1 shows 30 and engine 2 shows 31
         // although their markers differ.
         e.n1[0] = {30.0f, -999.0f, 104.0f};
         e.n1[1] = {31.0f, -888.0f, 104.0f};
       },
       [](const Engine1Inputs& a, const Engine2Inputs&) {
         EXPECT_EQ(+a.n1[0].n1Value, 30.0);
         EXPECT_EQ(+a.n1[1].n1Value, 31.0);
       }},
      {"failed limits take their defaults",
       [](DeuEngineIn& e) {
         e.n1[0].limit = -999.0f;
         e.n2[0].limit = -999.0f;
         e.egtRedline[0] = e.egtRedline[1] = -999;
         e.egtAmberLimit[0] = e.egtAmberLimit[1] = -999;
       },
       [](const Engine1Inputs& a, const Engine2Inputs& b) {
         // The two speeds treat a failed limit differently. N1 falls back to 100 and still reports
         // status 3, while N2 falls back to 101.5 but reports status 0.
         EXPECT_EQ(+a.n1[0].n1Limit, 100.0);
         EXPECT_EQ(+a.n1[0].n1LimitStatus, 3);
         EXPECT_EQ(+b.n2[0].n2Limit, 101.5);
         EXPECT_EQ(+b.n2[0].n2LimitStatus, 0);
         EXPECT_EQ(+a.n2[0].n2LimitStatus, 0);
         EXPECT_EQ(+a.egt[0].egtRedline, 940);
         // The default amber limit depends on the engine, 930 for the first and 915 for the
         // second, so the two indexes must not share one constant.
         EXPECT_EQ(+a.egt[0].egtAmberLimit, 930);
         EXPECT_EQ(+a.egt[1].egtAmberLimit, 915);
         EXPECT_EQ(+a.egt[1].egtAmberStatus, 3);
       }},
      {"a speed above its limit turns every pen red",
       [](DeuEngineIn& e) {
         e.n1[1].value = 104.5f;
         e.n2[0].value = 106.0f;
       },
       [](const Engine1Inputs& a, const Engine2Inputs& b) {
         // An exceedance also overrides the pens that are normally grey. The first format holds
         // two N2 pens where the second holds four, hence the different loop bounds.
         for (int k = 0; k < 4; ++k) EXPECT_EQ(+a.n1[1].n1Pens[k], kRed);
         for (int k = 0; k < 4; ++k) EXPECT_EQ(+b.n2[0].n2Pens[k], kRed);
         for (int k = 0; k < 2; ++k) EXPECT_EQ(+a.n2[0].n2Pens[k], kRed);
         EXPECT_EQ(+a.n1[0].n1Pens[0], kNormal);
       }},
      {"oil markers give a neutral value",
       [](DeuEngineIn& e) {
         // The neutral value 0 would be red against the low limit of 15, so the normal pen
         // expected here shows that the marker must be recognised before the limits are applied.
         e.oilPressure[0].value = -999;
         e.oilPressure[1].value = kDeuOilPressureNoData;
         e.oilTemp[0].value = -999;
         e.oilTemp[1].value = -888;
         e.vibration[1].value = -999.0f;
       },
       [](const Engine1Inputs& a, const Engine2Inputs& b) {
         for (const DeuEngineSecondary* s : {&a.secondary, &b.secondary}) {
           EXPECT_EQ(+s->oilPressure[0].status, 0);
           EXPECT_EQ(+s->oilPressure[1].status, 1);
           EXPECT_EQ(+s->oilTemp[0].status, 0);
           EXPECT_EQ(+s->oilTemp[1].status, 1);
           for (int i = 0; i < 2; ++i) {
             EXPECT_EQ(+s->oilPressure[i].value, 0);
             EXPECT_EQ(+s->oilPressure[i].pen, kNormal);
             EXPECT_EQ(+s->oilTemp[i].value, 0);
             EXPECT_EQ(+s->oilTemp[i].pen2, kNormal);
           }
           EXPECT_EQ(+s->vibration[1].vibration, 0.0);
           EXPECT_EQ(+s->vibration[1].vibrationStatus, 0);
         }
       }},
      {"oil limits colour the gauges",
       [](DeuEngineIn& e) {
         // 20 lies between red 15 and amber 25, 165 is past red 160, and a quantity of 5 equals
         // its limit, which already counts as low.
         e.oilPressure[0].value = 20;
         e.oilTemp[1].value = 165;
         e.oilQty[0].value = 5;
         e.vibration[1].value = 4.5f;
       },
       [](const Engine1Inputs& a, const Engine2Inputs& b) {
         EXPECT_EQ(+a.secondary.oilPressure[0].pen, kAmber);
         EXPECT_EQ(+a.secondary.oilPressure[0].pen2, kAmber);
         EXPECT_EQ(+b.secondary.oilTemp[1].pen, kRed);
         EXPECT_EQ(+a.secondary.oilQty[0].oilQtyLowFlag, 1);
         EXPECT_EQ(+a.secondary.oilQty[1].oilQtyLowFlag, 0);
         EXPECT_EQ(+b.secondary.vibration[1].vibrationHigh, 1);
       }},
      {"fuel flow by its markers",
       [](DeuEngineIn& e) {
         // Fuel flow uses five-digit markers, not the three-digit ones of the other gauges. Mode 1
         // is the flow in pounds, 0 the flow in kilograms and 2 the fuel used.
         e.fuelFlow[0] = -99999.0f;
         e.fuelFlow[1] = -88888.0f;
       },
       [](const Engine1Inputs& a, const Engine2Inputs& b) {
         EXPECT_EQ(+a.secondary.fuel.fuelFlowMode, 1);
         EXPECT_EQ(+a.secondary.fuel.fuelFlow1Status, 0);
         EXPECT_EQ(+a.secondary.fuel.fuelFlow2Status, 1);
         EXPECT_EQ(+b.secondary.fuel.fuelFlow2Status, 1);
       }},
      {"EGT failed",
       [](DeuEngineIn& e) {
         // The start mode and the flag input are both set to prove that a failed EGT suppresses
         // them. The redline keeps status 3 because it is judged apart from the temperature.
         e.egt[0] = -999;
         e.egtStartMode[0] = 1;
         e.egtFlagInput[0] = 1;
       },
       [](const Engine1Inputs& a, const Engine2Inputs&) {
         EXPECT_EQ(+a.egt[0].egtStatus, 0);
         EXPECT_EQ(+a.egt[0].egt, 0);
         EXPECT_EQ(+a.egt[0].egtStartFlag, 0);
         EXPECT_EQ(+a.egt[0].egtFlag, 0);
         EXPECT_EQ(+a.egt[0].egtStartLimitStatus, 0);
         EXPECT_EQ(+a.egt[0].egtRedlineStatus, 3);
       }},
      {"fuel tanks in their order, a missing one keeps its marker",
       [](DeuEngineIn& e) {
         // Quantities are reordered on the way out: input 1 goes to tank 0, input 2 to tank 1 and
         // input 0 to tank 2. The fuelFlag index is not reordered, so fuelFlag[1] shows on tank 1.
         // Unlike the oil gauges, a missing quantity keeps its marker instead of becoming 0.
         e.fuelQuantity[0] = 9000;
         e.fuelQuantity[1] = 4000;
         e.fuelQuantity[2] = -99999;
         e.fuelSelector = 2;
         e.fuelFlag[1] = 1;
       },
       [](const Engine1Inputs& a, const Engine2Inputs&) {
         EXPECT_EQ(+a.tank[0].quantity, 4000);
         EXPECT_EQ(+a.tank[0].status, 3);
         EXPECT_EQ(+a.tank[1].quantity, -99999);
         EXPECT_EQ(+a.tank[1].status, 0);
         EXPECT_EQ(+a.tank[2].quantity, 9000);
         EXPECT_EQ(+a.tank[1].flag[0], 1);
         EXPECT_EQ(+a.tank[1].flag[1], 1);
         EXPECT_EQ(+a.tank[0].flag[1], 0);
         EXPECT_EQ(+a.fuelUnits, 0);
       }},
  };
  // Defaults restores only the inputs. Latches, timers and shared flags in the unit carry over
  // from case to case, so a new case must not rely on a fresh unit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Defaults();
    c.set(E());
    Prepare();
    c.check(R1(), R2());
  }
}

TEST_F(DeuEngineTest, KilogramsScaleFlowsAndTanksButKeepMarkers) {
  unit->options.flag[kDeuFlagFuelInKg] = 1;
  // 2205 pounds become 1000 kilograms, a divisor of 2.205. The marker must skip this step: scaled,
  // -88888 would become about -40312 and no longer be recognisable.
  E().fuelFlow[0] = 2205.0f;
  E().fuelFlow[1] = -88888.0f;
  E().fuelQuantity[1] = 2206;
  Prepare();
  const DeuFuelFlowFields& f = R1().secondary.fuel;
  EXPECT_EQ(+f.fuelFlowMode, 0);
  EXPECT_NEAR(+f.fuelFlow1, 1000.0, 1e-3);
  EXPECT_EQ(+f.fuelFlow2, -88888.0);
  EXPECT_EQ(+f.fuelFlow2Status, 1);
  EXPECT_EQ(+R1().fuelUnits, 1);
  EXPECT_EQ(+R1().tank[0].quantity, 1000);  // 1000.45 cut toward zero
}

TEST_F(DeuEngineTest, WithEveryEngineInputAtZeroTheEgtLatchesAndTheOilAlertStands) {
  E() = DeuEngineIn{};
  Prepare();
  EXPECT_EQ(+R1().n1[0].n1Pens[0], kNormal);  // 0 is not above a limit of 0
  // The EGT redline is inclusive, so a temperature of 0 against a redline of 0 is already an
  // exceedance, whereas N1 has to be strictly above its limit.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(+R1().egt[0].egtPens[k], kRed);
  EXPECT_EQ(+R1().egt[0].egtLatchPen, kRed);
  EXPECT_EQ(unit->shared.engineFlags[0], 1);
  EXPECT_EQ(+R1().alertState[kDeuAlertOilPressure], 3);
  EXPECT_EQ(+R1().alertState[kDeuAlertStart], 0);
  EXPECT_EQ(unit->output.engineRunning[0], 0);
  EXPECT_EQ(unit->output.engineNotRunning[1], 1);
}

TEST_F(DeuEngineTest, EgtPensByBandAndTheLatchOutlivesTheExceedance) {
  struct Step {
    int32_t egt;
    uint8_t takeoff;
    int16_t pen, latchPen;
  };
  // The rows build on each other and must stay in this order. Amber does not latch, as the third
  // row shows; after 960 has passed the redline of 950, the latch pen stays red while the live pen
  // goes back through amber to normal.
  const Step steps[] = {{600, 0, kNormal, kNormal}, {930, 0, kAmber, kAmber}, {930, 1, kNormal, kNormal},
                        {960, 0, kRed, kRed},       {930, 0, kAmber, kRed},   {600, 0, kNormal, kRed}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "EGT " << s.egt << " takeoff " << +s.takeoff);
    E().egt[0] = s.egt;
    unit->shared.takeoffActive = s.takeoff;
    unit->PrepareEngine1(kDt);
    EXPECT_EQ(+R1().egt[0].egtPens[0], s.pen);
    EXPECT_EQ(+R1().egt[0].egtLatchPen, s.latchPen);
  }
  // The instructor's reset clears the latch.
  ios->displaySwitch = 1;
  // The last row left the EGT at 600, so once the latch is cleared nothing sets it again and its
  // pen returns to normal.
  Frames(1);
  EXPECT_EQ(+R1().egt[0].egtLatchPen, kNormal);
}

TEST_F(DeuEngineTest, AStartingEngineAboveItsStartLimitIsInTheRedBand) {
  // The engine has to be in its start, here N2 at 30 with the start mode on, for the limit of 725
  // to apply. 700 is then normal, while 730 is red although it is far below the usual amber limit
  // of 925.
  E().n2[0].value = 30.0f;
  E().egtStartMode[0] = 1;
  E().egt[0] = 700;
  unit->PrepareEngine1(kDt);
  EXPECT_EQ(+R1().egt[0].egtStartFlag, 1);
  EXPECT_EQ(+R1().egt[0].egtPens[0], kNormal);
  E().egt[0] = 730;
  unit->PrepareEngine1(kDt);
  EXPECT_EQ(+R1().egt[0].egtPens[0], kRed);
  EXPECT_EQ(+R1().egt[0].egtStartFlag, 0);
}

TEST_F(DeuEngineTest, TheKnobSetsTheSelectedEnginesReferenceWithinItsLimit) {
  struct Step {
    int32_t selector, knob;
    double ref1, ref2;
    int16_t source;
  };
  // The knob is a change added on each call, so the references carry over from row to row.
  // Selector 1 moves both engines, 2 the first and 3 the second. Three steps add 1.5, but a lone
  // step moves only 0.1, so 90 becomes 89.9. In the last rows 91.5 + 20 is held at the limit of
  // 104, and 104 - 150 at 0.
  const Step steps[] = {
      {0, 0, 90.0, 90.0, 0},   // automatic: the FMC targets
      {2, 0, 90.0, 90.0, 2},   // leaving automatic starts from the targets
      {2, 3, 91.5, 90.0, 2},   // engine 1 only, half a percent a step
      {3, -1, 91.5, 89.9, 2},  // a single step
      {1, 40, 104.0, 104.0, 2}, {1, -300, 0.0, 0.0, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "selector " << s.selector << " knob " << s.knob);
    E().n1SetSelector = s.selector;
    E().n1SetKnob = s.knob;
    unit->PrepareEngine1(kDt);
    EXPECT_NEAR(+R1().n1[0].n1Ref, s.ref1, 1e-4);
    EXPECT_NEAR(+R1().n1[1].n1Ref, s.ref2, 1e-4);
    EXPECT_EQ(+R1().n1[0].n1RefSource, s.source);
    EXPECT_EQ(+R1().n1[0].n1RefStatus, 3);
  }
}

TEST_F(DeuEngineTest, AMissingTargetShowsNoReferenceAndStartsTheKnobAtZero) {
  // Without a target the source reads 1, which tells this state from the FMC target, 0, and the
  // knob, 2.
  E().n1Target[0] = -999.0f;
  unit->PrepareEngine1(kDt);
  EXPECT_EQ(+R1().n1[0].n1RefStatus, 0);
  EXPECT_EQ(+R1().n1[0].n1RefSource, 1);
  EXPECT_EQ(+R1().n1[0].n1Ref, 0.0);
  E().n1SetSelector = 2;
  E().n1SetKnob = 2;
  unit->PrepareEngine1(kDt);
  // Two steps count half a percent each, so the reference goes from 0 to 1.0.
  EXPECT_NEAR(+R1().n1[0].n1Ref, 1.0, 1e-6);
  EXPECT_EQ(+R1().n1[0].n1RefSource, 2);
}

TEST_F(DeuEngineTest, CommandMarkAndLabel) {
  E().n1Command[0] = 88.0f;
  E().n1Command[1] = 88.0f;
  E().n2[1].value = 40.0f;  // not running: no command
  // An amber mark of -1 does not count, which leaves the green input to choose the pen; the 2 on
  // the second engine does count and gives amber.
  E().n1MarkAmber[0] = -1;
  E().n1MarkGreen[0] = 1;
  E().n1MarkAmber[1] = 2;
  // Label state 2 is drawn in amber and state 3 hides the label.
  E().n1LabelState[0] = 2;
  E().n1LabelState[1] = 3;
  unit->PrepareEngine1(kDt);
  EXPECT_EQ(+R1().n1[0].n1CommandStatus, 3);
  EXPECT_EQ(+R1().n1[0].n1Command, 88.0);
  EXPECT_EQ(+R1().n1[1].n1CommandStatus, 0);
  EXPECT_EQ(+R1().n1[0].n1MarkPen, kGreen);
  EXPECT_EQ(+R1().n1[1].n1MarkPen, kAmber);
  EXPECT_EQ(+R1().n1[1].n1MarkShown, 1);
  EXPECT_EQ(+R1().n1[0].n1LabelPen, kAmber);
  EXPECT_EQ(+R1().n1[1].n1LabelShown, 0);
}

TEST_F(DeuEngineTest, LowOilPressureAlertsWhateverTheSpeedAgainstTheAmberLimit) {
  // An amber band reaching above the idle N2 figure must not hide the alert.
  E().n2[0].value = 60.0f;
  // The pressure of 10 is below the amber limit of 70, and so is the N2 of 60, so comparing the
  // wrong pair of numbers would show up here.
  E().oilPressure[0] = {10, 15, 70};
  Prepare();
  EXPECT_EQ(+R1().alertState[kDeuAlertOilPressure], 1);
  EXPECT_EQ(+R1().alertState[kDeuAlertC], 2);
}

TEST_F(DeuEngineTest, ANewAlertIsToldApartUntilTheAlertTimePasses) {
  E().alertCInput[1] = 1;
  Frames(1);
  // The states lie in one array, three for the first engine followed by three for the second.
  auto state = [this](int k) { return R1().alertState[3 + k]; };
  // The alert that has just come up reads 1, and the same engine's alerts that are off read 2
  // while the alert time runs. Afterwards a standing alert reads 3 and the others 0.
  EXPECT_EQ(+state(kDeuAlertC), 1);
  EXPECT_EQ(+state(kDeuAlertStart), 2);
  EXPECT_EQ(+state(kDeuAlertOilPressure), 2);
  EXPECT_EQ(+R1().alertState[kDeuAlertC], 0);  // engine 1 has none
  // The cast drops a fraction of a frame, so two extra frames make sure that the alert time has
  // passed.
  Frames(static_cast<int>(kDeuEngineAlertTime / kDt) + 2);
  EXPECT_EQ(+state(kDeuAlertC), 3);
  EXPECT_EQ(+state(kDeuAlertOilPressure), 0);
  // A takeoff phase stops the timer at once.
  E().alertCInput[1] = 0;
  // One frame without the input ends the old alert, so the next rise counts as new. With the
  // takeoff phase active it reads 3 at once instead of 1.
  Frames(1);
  E().alertCInput[1] = 1;
  unit->shared.takeoffActive = 1;
  unit->PrepareEngine1(kDt);
  EXPECT_EQ(+state(kDeuAlertC), 3);
}

TEST_F(DeuEngineTest, TheStartAlertRisesOnlyAfterALongStart) {
  E().alertAInput[0] = 1;
  E().startSwitch[0] = 1;
  unit->shared.takeoffActive = 1;  // keeps the alert timer stopped
  // The loop stops 1.0 short of the alert time, so the alert must not have risen yet.
  for (double t = 0; t < kDeuStartAlertTime - 1.0; t += kDt) unit->PrepareEngine1(kDt);
  EXPECT_EQ(+R1().alertState[kDeuAlertStart], 3);  // the enable alone shows it steady
  EXPECT_EQ(unit->engineState.prevAlert[kDeuAlertStart], 0);
  // Twenty more steps have to cover the remaining 1.0, so the test depends on a frame of at least
  // about 0.05.
  for (int k = 0; k < 20; ++k) unit->PrepareEngine1(kDt);
  EXPECT_EQ(unit->engineState.prevAlert[kDeuAlertStart], 1);
  E().startSwitch[0] = 0;
  unit->PrepareEngine1(kDt);
  EXPECT_EQ(unit->engineState.prevAlert[kDeuAlertStart], 0);
  // A timer value of -1 means stopped; releasing the start switch resets it as well as dropping
  // the alert.
  EXPECT_EQ(unit->shared.engineTimers[kDeuStartTimer], -1.0f);
}

TEST_F(DeuEngineTest, TheRunningFlagsArePublishedAndTheSecondFormatReadsThemAFrameLater) {
  E().n2[1].value = 40.0f;
  E().sysLowEnable = 1;
  // Only 50 counts as low. The 90 belongs to an engine that is not running and still raises no
  // flag, so both conditions are needed.
  E().sysQuantity[0] = 50;
  E().sysQuantity[1] = 90;
  Frames(1);
  EXPECT_EQ(unit->output.engineRunning[0], 1);
  EXPECT_EQ(unit->output.engineRunning[1], 0);
  EXPECT_EQ(unit->output.engineNotRunning[1], 1);
  SetItem(2, true);
  Frames(1);
  EXPECT_EQ(unit->output.engineRunning[0], 0);
  EXPECT_EQ(+R2().system[0].lowQuantity, 0);  // engine 1 still ran last frame
  Frames(1);
  EXPECT_EQ(+R2().system[0].lowQuantity, 1);
  EXPECT_EQ(+R2().system[1].lowQuantity, 0);
}

TEST_F(DeuEngineTest, FuelUsedStaysShownForTheWholeDisplayTime) {
  E().fuelUsedCommand = 2;
  Frames(1);
  E().fuelUsedCommand = 0;
  int frames = 0;
  // The frame cap ends the loop if the mode never changes back, so a fault fails the checks below
  // instead of hanging the test.
  while (R1().secondary.fuel.fuelFlowMode == 2 && frames < 1000) {
    EXPECT_EQ(+R2().secondary.fuel.fuelFlowMode, 2);
    Frames(1);
    ++frames;
  }
  const int expected = static_cast<int>(kDeuFuelUsedTime / kDt);
  // Both formats use one timer. If each of them advanced it, the display would last about half as
  // long and this lower bound would fail.
  EXPECT_GE(frames, expected);
  EXPECT_LE(frames, expected + 2);
  EXPECT_EQ(+R2().secondary.fuel.fuelFlowMode, 1);
}

TEST_F(DeuEngineTest, FuelUsedIsTheRunTimeTimesTheFlowAndAResetClearsIt) {
  Frames(10);
  E().fuelUsedCommand = 2;
  Frames(1);
  const float run = unit->shared.runTimer1;
  EXPECT_GT(run, 0.0f);
  // The amount is the whole run time multiplied by the present flow, 2.0 from Defaults, not a sum
  // of past flows.
  EXPECT_NEAR(+R1().secondary.fuel.fuelFlow1, run * 2.0, 1e-4);
  E().fuelUsedCommand = 1;
  Frames(1);
  EXPECT_EQ(+R1().secondary.fuel.fuelFlow1, 0.0);
  EXPECT_EQ(+R1().secondary.fuel.fuelFlowMode, 2);
  // The timer may already have counted the frame in which it was reset, so up to one step is
  // allowed instead of exactly 0.
  EXPECT_LE(unit->shared.runTimer1, kDt + 1e-6);
}

TEST_F(DeuEngineTest, AnExceedanceBringsTheEnginePageUpOnceAndTheButtonsToggleAfter) {
  struct Step {
    float vibration;
    uint8_t engineButton, systemButton;
    int32_t page;
  };
  // The page carries over between rows. Each call with a button at 1 acts as a press, even
  // straight after another such call, so repeating a button takes its page back to page 1.
  const Step steps[] = {
      {1.0f, 0, 1, 3},                   // no exceedance: the system button shows the system page
      {5.0f, 0, 0, 2},                   // an exceedance forces the engine page
      {5.0f, 0, 1, 3},                   // the system button still leads to the system page
      {5.0f, 0, 0, 3},                   // the page is not forced again while the latch holds
      {5.0f, 1, 0, 2}, {1.0f, 0, 1, 3},  // after the exceedance the system button toggles 3 and 1
      {1.0f, 0, 1, 1}, {1.0f, 1, 0, 2}, {1.0f, 1, 0, 1},
  };
  // Only the second format is prepared in this test, so the running flags it reads are set by
  // hand.
  unit->output.engineRunning[0] = unit->output.engineRunning[1] = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "vibration " << s.vibration << " buttons " << +s.engineButton << "/"
                                    << +s.systemButton);
    E().vibration[0].value = s.vibration;
    E().enginePageButton = s.engineButton;
    E().systemPageButton = s.systemButton;
    unit->PrepareEngine2(kDt);
    EXPECT_EQ(+R2().page, s.page);
  }
}

TEST_F(DeuEngineTest, OfAPairBothHighlightedOnlyTheLargerStaysHighlighted) {
  struct Case {
    float a, b;
    uint8_t highA, highB;
  };
  // An equal pair highlights the second value only. In the third row 1.0 is not highlighted in the
  // first place, and in the last row, with 5.0 against 2.5, both stay highlighted.
  const Case cases[] = {{2.5f, 2.5f, 0, 1}, {3.0f, 2.5f, 1, 0}, {2.5f, 1.0f, 1, 0}, {5.0f, 2.5f, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
    E().paired[2] = {3, c.a};
    E().paired[3] = {3, c.b};
    unit->PrepareEngine2(kDt);
    EXPECT_EQ(+R2().paired[2].highlight, c.highA);
    EXPECT_EQ(+R2().paired[3].highlight, c.highB);
  }
  EXPECT_EQ(+R2().paired[2].pen, kAmber);
  // A value that is not valid keeps what it showed.
  E().paired[2] = {1, 1.0f};
  unit->PrepareEngine2(kDt);
  // The input status of 1 comes out as 0, and the value stays at the 5.0 of the last table row
  // instead of taking the new 1.0.
  EXPECT_EQ(+R2().paired[2].status, 0);
  EXPECT_EQ(+R2().paired[2].value, 5.0);
}

TEST_F(DeuEngineTest, TheInputStageFillsAirTemperatureThrustReferenceAndTargets) {
  CSAPTMCOutput tmc{};
  tmc.n1LimitAlternate = 1;
  harness.SetSlot<kSlotCSAPTMC>(&tmc);
  // The first air data source is missing, so the temperature comes from the second; 12.7 is cut to
  // 12, not rounded.
  adc[0].totalAirTemperature = -99999.0;
  adc[1].totalAirTemperature = 12.7;
  fmc->thrustModeActive = 2;
  fmc->thrustRefTemperature = 42.6f;
  // With the selector at automatic these limits become the N1 targets, which is why the first
  // reference reads 95.5 below.
  fmc->activeN1Limit[0] = 95.5f;
  fmc->activeN1Limit[1] = 95.0f;
  Frames(1);
  EXPECT_EQ(E().engineAirTemp, 12);
  EXPECT_EQ(+R1().airTempStatus, 3);
  EXPECT_EQ(+R1().airTemp, 12);
  EXPECT_EQ(+R1().thrustRefMode, 2);
  EXPECT_EQ(+R1().thrustRefStatus, 3);
  EXPECT_EQ(+R1().thrustRefFlag, 1);
  EXPECT_EQ(+R1().thrustRefTempStatus, 3);  // the selected temperature, with the reduced take-off
  EXPECT_EQ(+R1().thrustRefTemp, 42);
  EXPECT_EQ(+R1().n1[0].n1Ref, 95.5);
  EXPECT_EQ(+R1().secondary.vibration[1].vibrationLimit, 4.0);
  // Now neither source has a temperature, so the status falls to 0.
  adc[1].totalAirTemperature = -88888.0;
  fmc->thrustModeActive = 10;
  Frames(1);
  EXPECT_EQ(+R1().airTempStatus, 0);
  EXPECT_EQ(+R1().thrustRefStatus, 1);
  EXPECT_EQ(+R1().thrustRefMode, 0);

  // Every FMC thrust-limit mode, and the full-rated take-off once an assumed
  // temperature lowers it.
  const struct {
    uint8_t fmc;
    bool assumed;
    int16_t code;
  } modes[] = {{0, false, 0}, {1, false, 1},  {1, true, 2},   {2, false, 2}, {3, true, 2},
               {4, false, 7}, {5, false, 5},  {6, false, 6},  {7, false, 3}, {8, false, 4},
               {9, false, 4}, {10, false, 0}, {12, false, 0}, {12, true, 0}, {13, false, 0}};
  // The assumed temperature changes the code for mode 1, from 1 to 2, while mode 12 gives 0 with
  // or without it.
  for (const auto& m : modes) EXPECT_EQ(DEUthrustRefMode(m.fmc, m.assumed), m.code) << +m.fmc;

  // Through the unit: the take-off with the assumed temperature's flag shows
  // the reduced code and its temperature; the climb shows none.
  fmc->thrustModeActive = 1;
  // Only the second element is set, so one flag is enough to show the reduced code.
  fmc->assumedTempActive[1] = 1;
  Frames(1);
  EXPECT_EQ(+R1().thrustRefMode, 2);
  EXPECT_EQ(+R1().thrustRefTemp, 42);
  fmc->thrustModeActive = 7;
  Frames(1);
  EXPECT_EQ(+R1().thrustRefMode, 3);
  EXPECT_EQ(+R1().thrustRefTempStatus, 0);
}

// Nothing in the system feeds the engines' own values: they read as missing
// sources, so no gauge is judged against a zero limit and a zero
// temperature latches no red exceedance.
TEST_F(DeuEngineTest, UnfedEngineSourcesReadAsMissing) {
  E() = DeuEngineIn{};  // as the input area holds them before any frame
  // Starting again after the inputs were cleared removes the normal values from SetUp, so the
  // markers checked below cannot be leftovers of Defaults.
  Start();
  Frames(3);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(unit->shared.engineFlags[i], 0);  // no red exceedance latched
    EXPECT_EQ(+R1().egt[i].egtStatus, 0);
    EXPECT_EQ(+R1().egt[i].egtLatchPen, 15);
    // The default redline stands in for the missing one. With a plain 0 here, an EGT of 0 would
    // latch red, as the test with every input at zero shows.
    EXPECT_EQ(+R1().egt[i].egtRedline, 940);
    EXPECT_EQ(+R1().egt[i].egtPens[1], 15);
    EXPECT_EQ(+R2().n2[i].n2LimitStatus, 0);
    EXPECT_EQ(+R2().n2[i].n2Pens[3], 15);
    EXPECT_EQ(+R1().secondary.oilPressure[i].status, 0);
    EXPECT_EQ(+R1().secondary.oilTemp[i].status, 0);
    EXPECT_EQ(+R1().secondary.vibration[i].vibrationStatus, 0);
    EXPECT_EQ(+R2().system[i].pressureStatus, 0);
  }
  for (int t = 0; t < 3; ++t) EXPECT_EQ(+R1().tank[t].status, 0) << t;
  EXPECT_EQ(+R1().secondary.fuel.fuelFlow1Status, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(+R2().paired[i].status, 0) << i;
}

}  // namespace
