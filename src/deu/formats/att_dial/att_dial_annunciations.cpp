// The mode annunciations along the top edge, the marker annunciation and
// the lower annunciation text.
#include <cstring>

#include "deu/formats/att_dial/att_dial_constants.h"
#include "deu/formats/att_dial/att_dial_format.h"

namespace {

// The flags of the seven boxes, in the order the layout holds them.
constexpr int kBoxFlags[7] = {5, 3, 4, 9, 7, 8, 6};

// Characters of a text field: up to its terminator or its end.
template <size_t N>
size_t Length(const char (&text)[N]) {
  const void* end = std::memchr(text, '\0', N);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : N;
}

}  // namespace

int CDEUFMT_ATTDIAL::DrawModeAnnunciations() {
  const AttDialBlock& in = inputs;
  const AttDialLayout& l = layout;
  const QSD_POINT& a = l.modeAnchor;
  SetTextCell(kAttDialModeCellWidth, kAttDialModeCellHeight);
  QSDdrawShape(l.modeSeparators.Data(), a.x, a.y, 0.0, 1.0);
  for (int i = 0; i < 7; ++i)
    if (in.modeFlags[kBoxFlags[i]]) QSDdrawShape(l.modeBoxes[i].Data(), a.x, a.y, 0.0, 1.0);

  // Alert text A stands alone; B, else C, beside it. B shares A's place, so
  // it shows only without A.
  QSDpenColor(14);
  auto alert = [&](int slot, const char* text) {
    QSDtext(a.x + l.modeTextOffsets[slot].x, a.y + l.modeTextOffsets[slot].y, l.modeTextSizes[slot], 0.0,
            text);
  };
  if (in.modeFlags[1]) alert(0, kAttDialAlertTextA);
  if (in.modeFlags[2]) {
    if (!in.modeFlags[1]) alert(2, kAttDialAlertTextB);
  } else if (in.modeFlags[0]) {
    alert(1, kAttDialAlertTextC);
  }

  // Each mode text centred in its field; the texts are copied so an
  // unterminated field never reads past its end.
  struct Field {
    const char* text;
    size_t length;
    int slot, pen, chars;
  };
  char t1[sizeof in.modeText1 + 1] = {}, t2[sizeof in.modeText2 + 1] = {}, t3[sizeof in.modeText3 + 1] = {},
                                t4[sizeof in.modeText4 + 1] = {}, t5[sizeof in.modeText5 + 1] = {},
                                t6[sizeof in.modeText6 + 1] = {};
  std::memcpy(t1, in.modeText1, Length(in.modeText1));
  std::memcpy(t2, in.modeText2, Length(in.modeText2));
  std::memcpy(t3, in.modeText3, Length(in.modeText3));
  std::memcpy(t4, in.modeText4, Length(in.modeText4));
  std::memcpy(t5, in.modeText5, Length(in.modeText5));
  std::memcpy(t6, in.modeText6, Length(in.modeText6));
  const Field fields[6] = {
      {t1, Length(in.modeText1), 4, in.thrustModePen, kAttDialModeFieldChars},
      {t2, Length(in.modeText2), 6, 2, kAttDialModeFieldChars},
      {t4, Length(in.modeText4), 5, 2, kAttDialModeFieldChars},
      {t6, Length(in.modeText6), 3, 2, kAttDialStatusFieldChars},
      {t3, Length(in.modeText3), 8, 15, kAttDialModeFieldChars},
      {t5, Length(in.modeText5), 7, 15, kAttDialModeFieldChars},
  };
  for (const Field& f : fields) {
    const double size = l.modeTextSizes[f.slot];
    const double advance = QSDtextWidth(size) + QSDtextPitch(size);
    const double x =
        a.x + l.modeTextOffsets[f.slot].x + (f.chars - static_cast<double>(f.length)) / 2 * advance;
    QSDpenColor(f.pen);
    QSDtext(x, a.y + l.modeTextOffsets[f.slot].y, size, 0.0, f.text);
  }
  QSDsetTextScale(1.0, 1.0);
  return 1;
}

int CDEUFMT_ATTDIAL::DrawMarkerAnnunciation() {
  if (!markerGate) return 1;
  const AttDialBlock& in = inputs;
  const AttDialLayout& l = layout;
  char text[sizeof in.markerText + 1] = {};
  std::memcpy(text, in.markerText, Length(in.markerText));
  SetTextCell(kAttDialCellWidth, kAttDialCellHeight);
  QSDpenColor(in.markerPen);
  const QSD_POINT at{l.attitudeCentre.x + l.markerText.origin.x, l.attitudeCentre.y + l.markerText.origin.y};
  QSDtext(at.x, at.y, l.markerText.size, 0.0, text);
  const QSD_POINT centre{l.attitudeCentre.x + l.markerCircle.x, l.attitudeCentre.y + l.markerCircle.y};
  QSDcircle(&centre, &l.markerRadii);
  QSDsetTextScale(1.0, 1.0);
  return 1;
}

int CDEUFMT_ATTDIAL::DrawLowerAnnunciation() {
  const AttDialLayout& l = layout;
  SetTextCell(kAttDialCellWidth, kAttDialCellHeight);
  if (inputs.ecpFlagInverted) {
    QSDpenColor(14);
    const QSD_POINT& c = l.headingCentre;
    QSDtext(c.x + l.lowerText[0].origin.x, c.y + l.lowerText[0].origin.y, l.lowerText[0].size, 0.0,
            kAttDialLowerText1);
    QSDtext(c.x + l.lowerText[1].origin.x, c.y + l.lowerText[1].origin.y, l.lowerText[1].size, 0.0,
            kAttDialLowerText2);
  }
  QSDsetTextScale(1.0, 1.0);
  return 1;
}
