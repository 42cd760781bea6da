/*
 * Splits a class list in one forward scan: blanks are skipped, then a quoted item is read to its
 * closing quote or an unquoted one to a comma or blank, then the separators after it are consumed.
 */
#include "layouts/DelimitedText.h"

namespace sulip {

namespace {

bool isSeparatorBlank(char16_t c) { return c >= 1 && c <= 32; }

}  // namespace

std::vector<std::u16string> splitDelimitedText(std::u16string_view text) {
  std::vector<std::u16string> items;
  const std::size_t size = text.size();
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < size && isSeparatorBlank(text[i])) ++i;
  };

  skipBlanks();
  while (i < size) {
    std::u16string item;
    if (text[i] == u'"') {
      ++i;
      while (i < size) {
        if (text[i] == u'"') {
          // Inside quotes a doubled quote gives one quote character, so the text "a""b" yields the
          // single item a"b.
          if (i + 1 < size && text[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const std::size_t start = i;
      while (i < size && text[i] != u',' && !isSeparatorBlank(text[i])) ++i;
      item.assign(text.substr(start, i - start));
    }
    items.push_back(std::move(item));

    skipBlanks();
    if (i < size && text[i] == u',') {
      // A comma that is the last unit leaves no later pass to read an item, so the empty item is
      // added here: the text a, gives a and an empty item.
      if (i + 1 == size) items.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return items;
}

}  // namespace sulip
