#pragma once
// What the screenshot programs show, built on the models alone, so that
// the pictures the Qt side and the Win32 side leave show the same content:
// the sample words, the suggestion window filled with them and the sample
// menu. Neither drawing side's headers are included here.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/TextConversions.h"
#include "toolkit/Menu.h"
#include "ui/TwndSuggest.h"

namespace sulip::screenshots {

// Words with conjuncts and vowel signs: আমি, the typed Latin word, আমী,
// বাংলা, ক্ষমা, কিংবা, স্বপ্ন.
inline const std::vector<std::u16string>& sampleWords() {
  static const std::vector<std::u16string> words{
      u"\u0986\u09AE\u09BF", u"ami", u"\u0986\u09AE\u09C0", u"\u09AC\u09BE\u0982\u09B2\u09BE",
      u"\u0995\u09CD\u09B7\u09AE\u09BE", u"\u0995\u09BF\u0982\u09AC\u09BE", u"\u09B8\u09CD\u09AC\u09AA\u09CD\u09A8"};
  return words;
}

// A sentence for text fields: আমি বাংলায় গান গাই। ক্ষমা, কিংবা স্বপ্ন।
inline constexpr std::u16string_view kSampleSentence =
    u"\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u0997\u09BE\u09A8 \u0997\u09BE\u0987\u0964 "
    u"\u0995\u09CD\u09B7\u09AE\u09BE, \u0995\u09BF\u0982\u09AC\u09BE \u09B8\u09CD\u09AC\u09AA\u09CD\u09A8\u0964";

// The suggestion window as typing "ami" leaves it: the sample words, the
// first selected, sized to its rows, at (left, top).
inline void fillSuggestions(TwndSuggest& window, std::int32_t left, std::int32_t top) {
  window.dataInput->setCaption(u"ami");
  window.clearSuggestions();
  for (const std::u16string& word : sampleWords()) window.addSuggestion(toUtf8(word));
  window.selectSuggestion(0);
  window.fitSuggestionWidth();
  window.setBounds({left, top, window.width(), window.height()});
  window.showSuggestions();
  window.showSuggestionsIfInput();
}

// A layout menu: a shortcut, a separator, radio items (one checked, one
// Bangla), a submenu and a disabled item.
inline void buildSampleMenu(toolkit::PopupMenu& menu) {
  using toolkit::MenuItem;
  menu.items().addNew<MenuItem>(u"English").setShortCut(toolkit::textToShortCut(u"Ctrl+Alt+E"));
  menu.items().addNew<MenuItem>(u"-");
  for (const char16_t* name : {u"Sulip Phonetic", u"Sulip Easy", u"\u09AA\u09CD\u09B0\u09AD\u09BE\u09A4"}) {
    menu.items().addNew<MenuItem>(name).setRadioItem(true);
  }
  menu.items().item(2).setChecked(true);
  menu.items().addNew<MenuItem>(u"Typing Encoding").addNew<MenuItem>(u"Unicode");
  menu.items().addNew<MenuItem>(u"Disabled").setEnabled(false);
}

}  // namespace sulip::screenshots
