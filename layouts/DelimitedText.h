#pragma once
// The item lists of the encoding files' character classes ("cons", "pre"...)
// are written the way the class library's string lists read delimited text:
// commas and blanks separate items, double quotes keep them inside one.

#include <string>
#include <string_view>
#include <vector>

namespace sulip {

// Splits `text` into its items, in text order:
//   - characters 1 to 32 (blank, tab, line breaks, other controls) separate
//     items just as a comma does, and runs of them around a comma count once;
//   - two commas in a row give an empty item, a comma that ends the text a
//     trailing empty item, while "a, " gives "a" alone;
//   - an item that starts with a double quote runs to the next undoubled
//     double quote (or the end of the text); inside it "" stands for one
//     double quote and commas and blanks are kept. Text right after the
//     closing quote starts the next item.
// An empty or blank text gives no items.
std::vector<std::u16string> splitDelimitedText(std::u16string_view text);

}  // namespace sulip
