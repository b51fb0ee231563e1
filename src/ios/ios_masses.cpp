// The weight page's three masses hang together: the gross weight is the
// zero-fuel weight and the fuel. The environment takes a gross weight as a
// zero-fuel weight against the fuel it holds, so the page shows at once what
// a typed mass makes of the third: the fuel or the zero-fuel weight moves
// the gross weight, the gross weight moves the zero-fuel weight.
#include <algorithm>
#include <cmath>

#include "ios/ios_station.h"
#include "ios/ios_values.h"

void IosStation::DeriveMasses(const std::string& page, int typed) {
  if (!panels || page.empty()) return;
  const auto read = [&](const char* field) {
    return IosFieldNumber(panels->EditText(page.c_str(), field, 20));
  };
  const char* derived = typed == 0 ? kIosMassField2 : kIosMassField1;
  double value =
      typed == 0 ? read(kIosMassField1) - read(kIosMassField3) : read(kIosMassField2) + read(kIosMassField3);
  value = std::isfinite(value) ? std::clamp(std::trunc(value), -2147483648.0, 2147483647.0) : 0.0;
  const std::string text = IosPrintInt(settings.formats.mass, static_cast<int64_t>(value));
  for (int p : {0, 3}) panels->SetEditText(PageName(p).c_str(), derived, text.c_str());
  lastFieldTexts[derived] = text;
}
