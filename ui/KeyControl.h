#pragma once
// The key of the current-layout viewer's keyboard picture: a button that
// carries five small texts, the outputs of its four shift states in the
// corners and one text in the centre, in one font of its own. What the
// texts say is up to the key's user; the key only keeps them in place.

#include <cstdint>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Font.h"
#include "ui/KeyControlPlacement.h"

namespace sulip {

class TSulipKBKey : public toolkit::Button {
 public:
  static constexpr std::int32_t kDefaultMargin = 4;

  explicit TSulipKBKey(std::string name = {});
  TSulipKBKey(const TSulipKBKey&) = delete;
  TSulipKBKey& operator=(const TSulipKBKey&) = delete;

  // --- The five texts. A write changes only the caption: the label sizes
  // itself to the text but is not moved until the next updateUI, resize or
  // margin change. ---

  const std::u16string& Key_ShiftState() const { return FShiftState->caption(); }
  void setKey_ShiftState(std::u16string text) { FShiftState->setCaption(std::move(text)); }
  const std::u16string& Key_ShiftAltGrState() const { return FShiftAltGrState->caption(); }
  void setKey_ShiftAltGrState(std::u16string text) { FShiftAltGrState->setCaption(std::move(text)); }
  const std::u16string& Key_BaseLabel() const { return FBaseLabel->caption(); }
  void setKey_BaseLabel(std::u16string text) { FBaseLabel->setCaption(std::move(text)); }
  const std::u16string& Key_NormalState() const { return FNormalState->caption(); }
  void setKey_NormalState(std::u16string text) { FNormalState->setCaption(std::move(text)); }
  const std::u16string& Key_AltGrState() const { return FAltGrState->caption(); }
  void setKey_AltGrState(std::u16string text) { FAltGrState->setCaption(std::move(text)); }

  // The corner texts' distance from the key's edges. A new value places the
  // texts again and repaints; the current value changes nothing.
  std::int32_t KeyMargin() const { return FMargin; }
  void setKeyMargin(std::int32_t margin);

  // The font of all five texts: the key's own object, whose every change,
  // also through this reference, reaches the five labels.
  toolkit::Font& KeyFont() { return FKeyFont; }
  // Copies the font's description into the key's own font.
  void setKeyFont(const toolkit::Font& font) { FKeyFont.assign(font); }

  // Places the five texts, then repaints the key.
  void updateUI();

  // The label of one text, for the drawing side and the tests.
  const toolkit::Label& legend(KeyLegend which) const;

  // Resizing places the texts again (without a repaint of its own).
  void setBounds(toolkit::Bounds bounds) override;

 private:
  void KeyFontChange();
  void placeLabels();

  std::int32_t FMargin = 0;
  toolkit::Label* FShiftState = nullptr;
  toolkit::Label* FShiftAltGrState = nullptr;
  toolkit::Label* FBaseLabel = nullptr;
  toolkit::Label* FNormalState = nullptr;
  toolkit::Label* FAltGrState = nullptr;
  toolkit::Font FKeyFont;
};

}  // namespace sulip
