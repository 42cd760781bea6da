#pragma once
// A font description (TFont) whose every change notifies its users, so a
// control can copy it into its parts and the drawing side can re-measure.

#include <cstdint>
#include <string>

#include "toolkit/Graphics.h"
#include "toolkit/Signal.h"

namespace sulip::toolkit {

class Font {
 public:
  struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const Style&, const Style&) = default;
  };

  // The class library's default font.
  static constexpr std::u16string_view kDefaultName = u"Segoe UI";
  static constexpr std::int32_t kDefaultSize = 9;

  Font() = default;
  // Copies the description, not the listeners.
  Font(const Font& other) : name_(other.name_), size_(other.size_), color_(other.color_), style_(other.style_) {}
  Font& operator=(const Font& other) {
    assign(other);
    return *this;
  }

  const std::u16string& name() const { return name_; }
  std::int32_t size() const { return size_; }  // points
  Color color() const { return color_; }
  const Style& style() const { return style_; }

  void setName(std::u16string name);
  void setSize(std::int32_t points);
  void setColor(Color color);
  void setStyle(Style style);
  // Takes over another font's description with one notification (none
  // when nothing differs).
  void assign(const Font& other);

  // Emitted after each change.
  Signal<> changed;

  friend bool operator==(const Font& a, const Font& b) {
    return a.name_ == b.name_ && a.size_ == b.size_ && a.color_ == b.color_ && a.style_ == b.style_;
  }

 private:
  std::u16string name_{kDefaultName};
  std::int32_t size_ = kDefaultSize;
  Color color_ = colors::kWindowText;
  Style style_;
};

}  // namespace sulip::toolkit
