/*
 * Each legend's position depends only on the key size, the legend size and the margin.
 */
#include "ui/KeyControlPlacement.h"

namespace sulip {

LegendPlace placeLegend(KeyLegend legend, LegendSize size, std::int32_t keyWidth, std::int32_t keyHeight,
                        std::int32_t margin) {
  // For example, a 40-pixel key, a 10-pixel text and margin 4 give right = 40 - 10 - 4 = 26.
  const std::int32_t right = keyWidth - size.width - margin;
  const std::int32_t bottom = keyHeight - size.height - margin;
  switch (legend) {
    case KeyLegend::shift:
      return {margin, margin};
    case KeyLegend::shiftAltGr:
      return {right, margin};
    case KeyLegend::base:
      return {(keyWidth - size.width) / 2, (keyHeight - size.height) / 2};
    case KeyLegend::normal:
      return {margin, bottom};
    case KeyLegend::altGr:
      return {right, bottom};
  }
  return {};
}

}  // namespace sulip
