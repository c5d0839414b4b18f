// The settings reader on any bytes: the profile parser, the keys start-up
// reads and the scale list built from the "Scales" value.
#include "io/settings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scale_list.h"
#include "support/fuzz_ports.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ProfileFile profile = ProfileFile::parse(fuzz::asText(data, size));
  const SettingsFile s = readSettings(profile);

  if (s.scales.size() > kScalesMaxLength) fuzz::fail("Scales longer than its limit");
  if (!std::isfinite(s.scaleSettings.scaleMetric) || !std::isfinite(s.scaleSettings.scaleEnglish))
    fuzz::fail("a drawing length that is not finite");

  // Every ";" item gives at most one entry, each a sign place and a number.
  size_t items = s.scales.empty() ? 0 : 1;
  for (char c : s.scales) items += c == ';';
  for (const std::string& entry : ScaleList::numericEntries(s.scales)) {
    // A negative scale draws an empty map: no entry offers one.
    if (entry.empty() || entry[0] != ' ') fuzz::fail("scale entry without its sign place, or below 0");
  }
  if (ScaleList::numericEntries(s.scales).size() > items) fuzz::fail("more scale entries than items");

  // The profile read with a default and a length limit, as the locale and
  // the option keys are read.
  const std::string measure = profile.read("intl", "iMeasure", "2", 49);
  if (measure.size() > 49) fuzz::fail("iMeasure longer than its limit");
  return 0;
}
