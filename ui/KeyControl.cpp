/*
 * Builds the key's five child labels and keeps them in place. Construction, a margin change, a
 * resize and updateUI all run placeLabels, which asks placeLegend where each label goes from the
 * label's own auto-sized extent. The font's change signal copies the key font into every label, so
 * a font change needs no other call.
 */
#include "ui/KeyControl.h"

#include <array>

namespace sulip {

TSulipKBKey::TSulipKBKey(std::string name) : toolkit::Button(std::move(name)) {
  FKeyFont.changed.connect([this] { KeyFontChange(); });
  FMargin = kDefaultMargin;
  // The labels keep their own default font until the key's font changes.
  FShiftState = &add<toolkit::Label>("FShiftState");
  FShiftAltGrState = &add<toolkit::Label>("FShiftAltGrState");
  FBaseLabel = &add<toolkit::Label>("FBaseLabel");
  FNormalState = &add<toolkit::Label>("FNormalState");
  FAltGrState = &add<toolkit::Label>("FAltGrState");
  // Auto-size lets each label's width and height follow its caption, and placeLabels reads that
  // size as the legend size.
  for (toolkit::Label* label : {FShiftState, FShiftAltGrState, FBaseLabel, FNormalState, FAltGrState}) {
    label->setAutoSize(true);
  }
}

void TSulipKBKey::setKeyMargin(std::int32_t margin) {
  if (margin == FMargin) return;
  FMargin = margin;
  placeLabels();
  updateUI();
}

void TSulipKBKey::KeyFontChange() {
  for (toolkit::Label* label : {FShiftState, FShiftAltGrState, FBaseLabel, FNormalState, FAltGrState}) {
    label->font().assign(FKeyFont);
  }
}

void TSulipKBKey::updateUI() {
  placeLabels();
  notifyChanged();
}

const toolkit::Label& TSulipKBKey::legend(KeyLegend which) const {
  const std::array<const toolkit::Label*, kKeyLegendCount> labels = {FShiftState, FShiftAltGrState, FBaseLabel,
                                                                     FNormalState, FAltGrState};
  // The array is in KeyLegend's order, so the enum value indexes it directly; at() throws
  // std::out_of_range for a value outside the five.
  return *labels.at(static_cast<std::size_t>(which));
}

void TSulipKBKey::setBounds(toolkit::Bounds bounds) {
  toolkit::Button::setBounds(bounds);
  placeLabels();
}

void TSulipKBKey::placeLabels() {
  const std::array<toolkit::Label*, kKeyLegendCount> labels = {FShiftState, FShiftAltGrState, FBaseLabel,
                                                               FNormalState, FAltGrState};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    toolkit::Label* label = labels[i];
    if (label == nullptr) continue;  // during construction
    const LegendPlace place =
        placeLegend(static_cast<KeyLegend>(i), {label->width(), label->height()}, width(), height(), FMargin);
    // The label keeps its own width and height; only its left and top move.
    label->setBounds({place.left, place.top, label->width(), label->height()});
  }
}

}  // namespace sulip
