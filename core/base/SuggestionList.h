#pragma once
// What a typing engine's suggestion search hands the suggestion window to
// draw: the word as typed, the rows offered for it and the row made current.
// The engines fill it and never touch the window; the window draws it and
// hands the user's choice back through the engine's own operations.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sulip {

struct SuggestionList {
  // How the rows take the place of those the window shows.
  enum class Fill {
    keep,    // the rows shown stay; only the typed word is new
    append,  // the rows shown are emptied and these added, as many as the window holds
    exact,   // the window holds exactly these rows, whatever it held before
  };

  std::u16string typedWord;
  std::vector<std::u16string> rows;  // in display order
  Fill fill = Fill::append;
  // The row made current once the rows stand, without applying it; none
  // leaves the current row to the engine, whose selection may type.
  std::optional<std::int32_t> selectedRow;
};

}  // namespace sulip
