// The heading/map dial's layout table. Every shape list is written here as
// data: a header (item count, 0), then items (opcode, 0, operands). Points
// are relative to where the shape is drawn, y down; marks of the heading
// scale are in the rose's frame with the rim at -R.
#include "deu/formats/map_dial/map_dial_layout.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "deu/formats/map_dial/map_dial_texts.h"

namespace {

// clang-format off
#define PEN(p) 10, 0, p, 0
// In these three items n counts points, not numbers, so 2n coordinates must follow. A wrong n
// makes the reader of the list take coordinates for opcodes.
#define LINE(n) 50, 0, n, 0
#define CLOSED(n) 53, 0, n, 1
#define FILL(n) 51, 0, n, 0
// The radius is written twice, once for each axis, so DISC(0, 0, 6) ends in 6, 6 and is round.
#define DISC(x, y, r) 61, 0, x, y, r, r

// The pointers, track markers, bugs and rose records follow this constant. The bug-line dashes,
// range marks and course pointers are plain numbers and must be edited by hand if it changes.
constexpr double kRc = 123.0;  // centred rose radius
// The same split holds here: range marks, arc radii and dashes for the expanded rose are literals
// chosen to fit 328.
constexpr double kRe = 328.0;  // expanded rose radius
constexpr double kPh = kMapDialPointerHeight, kMd = kMapDialMarkerDepth, kBh = kMapDialBugHeight;

constexpr double kAltimeterSeparator[] = {2, 0, PEN(15), LINE(2), 0, 9, 0, 391};
constexpr double kAirspeedSeparator[] = {2, 0, PEN(15), LINE(2), 181, 9, 181, 391};

// The tip touches the rim at -R and the base lies kPh further out, so the triangle points inward
// at the scale.
constexpr double kPointerC[] = {2, 0, PEN(15), CLOSED(3), -8, -kRc - kPh, 8, -kRc - kPh, 0, -kRc};
constexpr double kPointerE[] = {2, 0, PEN(15), CLOSED(3), -8, -kRe - kPh, 8, -kRe - kPh, 0, -kRe};
// The tip is on the rim and the base kMd inside it, the reverse of the heading pointer. The point
// at x 0 on the base lies on a straight edge and does not alter the outline.
constexpr double kMarkerC[] = {2, 0, PEN(15), CLOSED(4), 0, -kRc, 8, -kRc + kMd, 0, -kRc + kMd, -8, -kRc + kMd};
constexpr double kMarkerE[] = {2, 0, PEN(15), CLOSED(4), 0, -kRe, 8, -kRe + kMd, 0, -kRe + kMd, -8, -kRe + kMd};

// Expands to three items, the pen and two mirrored halves that meet at the rim, so a list using it
// must count 3 for it. R is bracketed because it is negated in the expansion.
#define BUG(R) PEN(13), LINE(5), -11, -(R) - kBh, -8, -(R) - kBh, 0, -(R), -11, -(R), -11, -(R) - kBh, \
    LINE(5), 8, -(R) - kBh, 11, -(R) - kBh, 11, -(R), 0, -(R), 8, -(R) - kBh
// One item: a straight dash on the centre line from y a to y b.
#define SEG(a, b) LINE(2), 0, a, 0, b
// The list is the bug alone; the variant with the line repeats the bug, so one of the two is
// enough for a complete picture.
constexpr double kBugC[] = {3, 0, BUG(kRc)};
constexpr double kBugE[] = {3, 0, BUG(kRe)};
// The line from the rim toward the centre: 9 (centred) or 19 (expanded) dashes.
constexpr double kBugLineC[] = {12, 0, BUG(kRc), SEG(-115, -105), SEG(-99, -89), SEG(-83, -73), SEG(-67, -57),
                                SEG(-51, -41), SEG(-35, -25), SEG(-19, -9), SEG(-3, 0), SEG(-123, -121)};
// The count 22 is 3 for the bug plus 19 dashes. Dashes are 12 long at a pitch of 18, from -318 to
// the centre; the last entry is the short stub that joins the line to the rim at -328.
constexpr double kBugLineE[] = {22, 0, BUG(kRe),
                                SEG(-318, -306), SEG(-300, -288), SEG(-282, -270), SEG(-264, -252), SEG(-246, -234),
                                SEG(-228, -216), SEG(-210, -198), SEG(-192, -180), SEG(-174, -162), SEG(-156, -144),
                                SEG(-138, -126), SEG(-120, -108), SEG(-102, -90), SEG(-84, -72), SEG(-66, -54),
                                SEG(-48, -36), SEG(-30, -18), SEG(-12, 0), SEG(-328, -324)};

// The marks sit at 62 on both sides of the centre, about half the radius of 123.
constexpr double kRangeMarksC[] = {3, 0, PEN(15), LINE(2), -5, -62, 5, -62, LINE(2), -5, 62, 5, 62};
// The marks at 98, 196 and 294 match rangeArcRadii in MapDialInitLayout; change both together or
// the ticks leave their arcs.
constexpr double kRangeMarksE[] = {4, 0, PEN(15), LINE(2), -5, -98, 5, -98, LINE(2), -5, -196, 5, -196,
                                   LINE(2), -5, -294, 5, -294};

// Own-aircraft symbols (design space, at the side offset).
constexpr double kAircraftE[] = {2, 0, PEN(15), CLOSED(3), 90, 232, 99, 252, 81, 252};
// The same triangle as the expanded one, moved up by 61: tip 232 to 171, base 252 to 191.
constexpr double kAircraftC[] = {2, 0, PEN(15), CLOSED(3), 90, 171, 99, 191, 81, 191};
constexpr double kOutlineE[] = {5, 0, PEN(15), LINE(3), 87, 220, 87, 244, 83, 244, LINE(2), 75, 232, 87, 232,
                                LINE(3), 93, 220, 93, 244, 97, 244, LINE(2), 93, 232, 105, 232};
// Five items: the pen, then a bent line and a crossbar for each half, leaving an open gap between
// x 87 and 91.
constexpr double kOutlineC[] = {5, 0, PEN(15), LINE(3), 87, 159, 87, 185, 83, 185, LINE(2), 75, 171, 87, 171,
                                LINE(3), 91, 159, 91, 185, 95, 185, LINE(2), 91, 171, 103, 171};

// Course pointers.
constexpr double kCourseC[] = {3, 0, PEN(15),
                               LINE(14), 0, -108, 4, -104, 4, -78, 12, -78, 12, -71, 4, -71, 4, -64, -4, -64,
                               -4, -71, -12, -71, -12, -78, -4, -78, -4, -104, 0, -108,
                               LINE(6), -4, 64, 4, 64, 4, 104, 0, 108, -4, 104, -4, 64};
// The head line and the dashed tail use pen 13 and the two boxes pen 15, so the pen item recurs
// and is part of the count: 6 items and 13 dashes make 19.
constexpr double kCourseE[] = {19, 0, PEN(13), LINE(2), 0, -308, 0, -86, PEN(15),
                               LINE(6), 0, -82, 4, -78, 4, -53, -4, -53, -4, -78, 0, -82,
                               LINE(5), -4, 53, 4, 53, 4, 69, -4, 69, -4, 53, PEN(13),
                               SEG(72, 87), SEG(91, 106), SEG(110, 125), SEG(129, 144), SEG(148, 163),
                               SEG(167, 182), SEG(186, 201), SEG(205, 220), SEG(224, 239), SEG(243, 258),
                               SEG(262, 277), SEG(281, 296), SEG(300, 308)};
// The bar ends at 57, short of the course pointer's inner ends at 64, so the two stay apart when
// the bar is centred.
constexpr double kBarC[] = {2, 0, PEN(13), FILL(4), 4, -57, -4, -57, -4, 57, 4, 57};
// Ends at 49 for the same reason, inside the expanded pointer's inner ends at 53.
constexpr double kBarE[] = {2, 0, PEN(13), FILL(4), 4, -49, -4, -49, -4, 49, 4, 49};
// The corners are those of kBarC, but outlined instead of filled, so a pegged bar differs in look
// and not in size.
constexpr double kBarPegC[] = {2, 0, PEN(13), CLOSED(4), 4, -57, -4, -57, -4, 57, 4, 57};
constexpr double kBarPegE[] = {2, 0, PEN(13), CLOSED(4), 4, -49, -4, -49, -4, 49, 4, 49};
// Points toward the course head (negative y); kFrom is its mirror image about the centre.
constexpr double kTo[] = {2, 0, PEN(15), FILL(3), 0, -56, 16, -39, -16, -39};
constexpr double kFrom[] = {2, 0, PEN(15), FILL(3), 0, 56, -16, 39, 16, 39};

// Bearing pointers (pen 11): single line for 1, double line for 2.
constexpr double kBearing1C[] = {6, 0, PEN(11), LINE(2), -10, -174, 10, -174, LINE(2), 0, -210, 0, -172,
                                 LINE(3), -5, -206, 0, -210, 5, -206, LINE(2), 0, 168, 0, 207,
                                 LINE(3), -10, 204, 0, 200, 10, 204};
// The first cross line and the shaft form the head at negative y, the rest the tail. Nothing is
// drawn between y -363 and 357, which leaves the middle clear.
constexpr double kBearing1E[] = {6, 0, PEN(11), LINE(2), -10, -365, 10, -365, LINE(2), 0, -399, 0, -363,
                                 LINE(3), -5, -395, 0, -399, 5, -395, LINE(2), 0, 357, 0, 396,
                                 LINE(3), -10, 393, 0, 389, 10, 393};
constexpr double kBearing2C[] = {3, 0, PEN(11),
                                 LINE(11), 0, -197, 0, -210, 5, -205, 5, -174, 13, -174, 13, -167, -13, -167,
                                 -13, -174, -5, -174, -5, -205, 0, -210,
                                 LINE(12), 0, 197, 0, 204, -10, 211, -10, 201, -5, 197, -5, 174, 0, 171, 5, 174,
                                 5, 197, 10, 201, 10, 211, 0, 204};
// Head and tail are each one continuous line, so the pen and two lines make the count of 3 despite
// the many corners.
constexpr double kBearing2E[] = {3, 0, PEN(11),
                                 LINE(11), 0, -386, 0, -399, 5, -394, 5, -363, 13, -363, 13, -356, -13, -356,
                                 -13, -363, -5, -363, -5, -394, 0, -399,
                                 LINE(12), 0, 387, 0, 394, -10, 400, -10, 391, -5, 387, -5, 364, 0, 360, 5, 364,
                                 5, 387, 10, 391, 10, 400, 0, 394};

// Heading readout boxes (design space, at the side offset).
constexpr double kReadoutFrame[] = {2, 0, PEN(15), LINE(4), 73, 26, 73, 41, 107, 41, 107, 26};
// The box is 24 by 12 and lies within the readout frame, which spans x 73 to 107 and y 26 to 41.
constexpr double kHeadingFlagBox[] = {2, 0, PEN(14), LINE(5), 78, 27, 102, 27, 102, 39, 78, 39, 78, 27};
// There is no pen item, so the box takes whatever pen is current and the caller has to set it
// first.
constexpr double kReferenceBox[] = {1, 0, LINE(5), 109, 30, 133, 30, 133, 42, 109, 42, 109, 30};
constexpr double kMapFlagExpanded[] = {2, 0, PEN(14), LINE(5), 78, 152, 102, 152, 102, 164, 78, 164, 78, 152};
constexpr double kMapFlagCentred[] = {2, 0, PEN(14), LINE(5), 78, 201, 102, 201, 102, 213, 78, 213, 78, 201};

// Vertical deviation (design space): pointer, centre mark, flag boxes (map space at the map centre).
constexpr double kGsPointer[] = {2, 0, PEN(13), LINE(5), -9, -4, -1, -2, -1, 2, -9, 4, -9, -4};
// Also without a pen item: the mark appears in the colour set before it is drawn.
constexpr double kGsCentreMark[] = {1, 0, LINE(5), 0, -1, 6, -1, 6, 1, 0, 1, 0, -1};
// The glideslope flag box stands over the scale, 18 x 54 about its centre.
constexpr double kGsFlag[] = {2, 0, PEN(14), LINE(5), -9, -27, 9, -27, 9, 27, -9, 27, -9, -27};
// The bracket runs from y 203 to 269 and the tick at 236 is its middle.
constexpr double kPathScale[] = {3, 0, PEN(15), LINE(4), 167, 203, 172, 203, 172, 269, 167, 269,
                                 LINE(2), 162, 236, 172, 236};
// Authored level with the scale's middle tick at y 236, so a draw without a vertical shift shows
// zero deviation.
constexpr double kPathPointer[] = {2, 0, PEN(13), LINE(5), 173, 236, 177, 234, 181, 236, 177, 238, 173, 236};
constexpr double kPathFlagBox[] = {2, 0, PEN(14), LINE(5), -2, -50, 16, -50, 16, 5, -2, 5, -2, -50};

// Wind arrow, north arrow and the plan aircraft.
constexpr double kWindArrow[] = {2, 0, LINE(2), 0, -10, 0, 10, LINE(3), -2, -8, 0, -10, 2, -8};
constexpr double kNorthArrow[] = {3, 0, PEN(2), LINE(3), 93, 33, 96, 30, 99, 33, LINE(2), 96, 30, 96, 40};
// The nose is at 0, 0 and the tail at positive y, so the symbol points up and its nose marks the
// position.
constexpr double kPlanAircraft[] = {2, 0, PEN(2), LINE(19), 0, 0, 5, 6, 5, 19, 26, 36, 26, 40, 5, 33, 5, 49, 8, 52,
                                    8, 58, 0, 53, -8, 58, -8, 52, -5, 49, -5, 33, -26, 40, -26, 36, -5, 19, -5, 6,
                                    0, 0};

// Traffic symbols: by threat level, level, climbing and descending.
#define UP_ARROW LINE(2), 12, 6, 12, -6, LINE(3), 10, -4, 12, -6, 14, -4
// Like UP_ARROW this is two items standing at x 12, right of the symbol, which is why the climbing
// and descending lists count 4 instead of 2.
#define DOWN_ARROW LINE(2), 12, -6, 12, 6, LINE(3), 10, 4, 12, 6, 14, 4
// Corner points alone, without an opcode: the item before it decides between outline and fill, and
// must give 4 points.
#define DIAMOND 0, -6, 6, 0, 0, 6, -6, 0
#define SQUARE -6, -6, 6, -6, 6, 6, -6, 6
constexpr double kOther[] = {2, 0, PEN(15), CLOSED(4), DIAMOND};
constexpr double kOtherUp[] = {4, 0, PEN(15), CLOSED(4), DIAMOND, UP_ARROW};
constexpr double kOtherDown[] = {4, 0, PEN(15), CLOSED(4), DIAMOND, DOWN_ARROW};
constexpr double kProximate[] = {2, 0, PEN(15), FILL(4), DIAMOND};
constexpr double kProximateUp[] = {4, 0, PEN(15), FILL(4), DIAMOND, UP_ARROW};
constexpr double kProximateDown[] = {4, 0, PEN(15), FILL(4), DIAMOND, DOWN_ARROW};
// Pen 14 here and pen 4 for the resolution symbols are the same pens DrawTraffic sets for the
// off-scale texts and notices.
constexpr double kAdvisory[] = {2, 0, PEN(14), DISC(0, 0, 6)};
constexpr double kAdvisoryUp[] = {4, 0, PEN(14), DISC(0, 0, 6), UP_ARROW};
constexpr double kAdvisoryDown[] = {4, 0, PEN(14), DISC(0, 0, 6), DOWN_ARROW};
constexpr double kResolution[] = {2, 0, PEN(4), FILL(4), SQUARE};
constexpr double kResolutionUp[] = {4, 0, PEN(4), FILL(4), SQUARE, UP_ARROW};
constexpr double kResolutionDown[] = {4, 0, PEN(4), FILL(4), SQUARE, DOWN_ARROW};
// Both off-scale arrows share the shaft from 0 to 13 and differ in the head alone, so one anchor
// serves either. Neither sets a pen; DrawTraffic sets it before the text.
constexpr double kOffScaleUp[] = {2, 0, LINE(2), 0, 0, 0, 13, LINE(3), -4, 5, 0, 0, 4, 5};
constexpr double kOffScaleDown[] = {2, 0, LINE(2), 0, 0, 0, 13, LINE(3), -4, 8, 0, 13, 4, 8};
// clang-format on

template <size_t N>
constexpr MapDialShape Shape(const double (&list)[N]) {
  // The length comes from the array's type, so it cannot drift from the data. The pointer stays
  // valid because the lists are namespace constants with static storage.
  return {list, static_cast<int>(N)};
}

}  // namespace

// Starts from a default layout, so anything not assigned below, such as mapCentre and the clip
// rectangles, goes back to its default. Calling it again discards the per-frame values.
void MapDialInitLayout(MapDialLayout* l) {
  *l = MapDialLayout{};
  l->altimeterSeparator = Shape(kAltimeterSeparator);
  l->airspeedSeparator = Shape(kAirspeedSeparator);
  // The rose records take their radius from the same constants as the rim marks, which keeps
  // pointers and bugs on the scale.
  l->roseCentred = {3, 175, 314, kRc, 360, 15, 20, 10, 0.06};
  l->roseMapCentred = {12, 175, 314, kRc, 360, 15, 15, 15, 0.06};
  l->roseArc = {11, 175, 425, kRe, 110, 15, 20, 10, 0.06};
  l->headingPointer = {Shape(kPointerC), Shape(kPointerE)};
  l->trackMarker = {Shape(kMarkerC), Shape(kMarkerE)};
  l->headingBug = {Shape(kBugC), Shape(kBugE)};
  l->headingBugLine = {Shape(kBugLineC), Shape(kBugLineE)};
  l->rangeMarks = {Shape(kRangeMarksC), Shape(kRangeMarksE)};
  l->aircraftSymbol = {Shape(kAircraftC), Shape(kAircraftE)};
  l->aircraftOutline = {Shape(kOutlineC), Shape(kOutlineE)};
  l->coursePointer = {Shape(kCourseC), Shape(kCourseE)};
  l->deviationBar = {Shape(kBarC), Shape(kBarE)};
  l->deviationBarPegged = {Shape(kBarPegC), Shape(kBarPegE)};
  // These two arrows have no expanded variant. Of(false) returns a null list for them, which a
  // caller must expect.
  l->toArrow = {Shape(kTo), {}};
  l->fromArrow = {Shape(kFrom), {}};
  l->bearingPointer1 = {Shape(kBearing1C), Shape(kBearing1E)};
  l->bearingPointer2 = {Shape(kBearing2C), Shape(kBearing2E)};
  // The dots are spaced 27 apart about the centre, with the centre itself left free for the bar.
  const QSD_POINT dots[4] = {{-54, 0}, {-27, 0}, {27, 0}, {54, 0}};
  std::copy(std::begin(dots), std::end(dots), l->deviationDots);
  l->deviationDotRadii = {4, 4};
  l->readoutFrame = Shape(kReadoutFrame);
  l->headingFlagBox = Shape(kHeadingFlagBox);
  l->referenceBox = Shape(kReferenceBox);
  // Index 0 is centred and 1 expanded; as a plain array this pair has no Of() to choose for the
  // caller.
  l->mapFlagBox[0] = Shape(kMapFlagCentred);
  l->mapFlagBox[1] = Shape(kMapFlagExpanded);
  l->glideslopePointer = Shape(kGsPointer);
  l->glideslopeCentreMark = Shape(kGsCentreMark);
  l->glideslopeFlagBox = Shape(kGsFlag);
  l->glideslopeDotRadii = {2, 2};
  l->pathScale = Shape(kPathScale);
  l->pathPointer = Shape(kPathPointer);
  l->pathFlagBox = Shape(kPathFlagBox);
  l->windArrow = Shape(kWindArrow);
  l->northArrow = Shape(kNorthArrow);
  l->planAircraft = Shape(kPlanAircraft);
  l->planMarkerRadii = {4, 4};
  // The inner ring is half of this: 155 gives 77.5.
  l->planRadius = 155.0;
  // The only computed entries: the clip and ring radii from the plan radius.
  l->planClipRadii = {l->planRadius, l->planRadius};
  l->planOuterRadii = l->planClipRadii;
  l->planInnerRadii = {l->planRadius / 2, l->planRadius / 2};
  l->rangeArcRadii[0] = {98, 98};
  l->rangeArcRadii[1] = {196, 196};
  l->rangeArcRadii[2] = {294, 294};
  // Rows follow ThreatRow and columns follow the variant in DrawTraffic; reordering either here
  // would show the wrong symbol for a threat.
  const MapDialShape traffic[4][3] = {{Shape(kOther), Shape(kOtherUp), Shape(kOtherDown)},
                                      {Shape(kProximate), Shape(kProximateUp), Shape(kProximateDown)},
                                      {Shape(kAdvisory), Shape(kAdvisoryUp), Shape(kAdvisoryDown)},
                                      {Shape(kResolution), Shape(kResolutionUp), Shape(kResolutionDown)}};
  for (int t = 0; t < 4; ++t)
    for (int v = 0; v < 3; ++v) l->traffic[t][v] = traffic[t][v];
  l->offScaleUp = Shape(kOffScaleUp);
  l->offScaleDown = Shape(kOffScaleDown);
  // Entry 0 is for resolution and 1 for traffic advisories. The texts are 20 apart in y, as are
  // the arrows below, so the two kinds do not overlap.
  l->offScaleText[0] = {102, 140, 0.08};
  l->offScaleText[1] = {102, 160, 0.08};
  l->offScaleArrow[0] = {544, 257};
  l->offScaleArrow[1] = {544, 277};
  l->trafficNotice = {135, 120, 0.08};
  l->advisoryNotice = {130, 100, 0.08};
  // DrawTraffic uses size 0 for the relative altitude, 1 for the thousands and 2 for the hundreds.
  l->trafficTextSizes[0] = 0.08;
  l->trafficTextSizes[1] = 0.08;
  l->trafficTextSizes[2] = 0.06;
}

// Returns how many shapes exist, which can exceed max; the caller compares the two to detect a
// short array. The table as filled above gives 56: 26 from the pairs, 18 single and 12 traffic.
// The pointers refer into l and last no longer than it does.
int MapDialLayoutShapes(const MapDialLayout& l, const MapDialShape** out, int max) {
  int n = 0;
  auto add = [&](const MapDialShape& s) {
    // The write is bounded by max but the count is not, and null lists are left out of both. With
    // max 0, out is not touched.
    if (n < max && s.list) out[n] = &s;
    if (s.list) ++n;
  };
  for (const MapDialShapePair* p :
       {&l.headingPointer, &l.trackMarker, &l.headingBug, &l.headingBugLine, &l.rangeMarks, &l.aircraftSymbol,
        &l.aircraftOutline, &l.coursePointer, &l.deviationBar, &l.deviationBarPegged, &l.toArrow,
        &l.fromArrow, &l.bearingPointer1, &l.bearingPointer2}) {
    // Both variants are offered; for the to and from arrows the empty expanded one is dropped by
    // add.
    add(p->centred);
    add(p->expanded);
  }
  for (const MapDialShape* s :
       {&l.altimeterSeparator, &l.airspeedSeparator, &l.readoutFrame, &l.headingFlagBox, &l.referenceBox,
        &l.mapFlagBox[0], &l.mapFlagBox[1], &l.glideslopePointer, &l.glideslopeCentreMark,
        &l.glideslopeFlagBox, &l.pathScale, &l.pathPointer, &l.pathFlagBox, &l.windArrow, &l.northArrow,
        &l.planAircraft, &l.offScaleUp, &l.offScaleDown})
    add(*s);
  // Takes in the whole 4 by 3 array, so a new threat row is covered without a change here.
  for (const auto& row : l.traffic)
    for (const MapDialShape& s : row) add(s);
  return n;
}
