#pragma once
// The texts of the about window's pages.

#include <string_view>

namespace sulip::about {

extern const std::u16string_view kCaption;
extern const std::u16string_view kProgramName;
extern const std::u16string_view kDetails;
// The licence of the program's own code and data.
extern const std::u16string_view kLicence;
// The notices of the libraries the program is linked with and of the data
// it ships that others wrote.
extern const std::u16string_view kNotices;

}  // namespace sulip::about
