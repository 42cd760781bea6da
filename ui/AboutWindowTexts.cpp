/*
 * Holds the about window's fixed texts as UTF-16 views over string literals. Literals have static
 * storage, so the views stay valid for the whole run and need no owner. The window copies them
 * into controls: the caption goes to the form and to its drawn bar, the name and details go to the
 * information page, and the two long texts go to the licence and notices pages. Adjacent literals
 * in each definition are joined into one string by the compiler.
 */
#include "ui/AboutWindowTexts.h"

namespace sulip::about {

// Used twice: as the form's caption and as the text of the drawn caption bar.
const std::u16string_view kCaption = u"About Sulip";

// Shown in the 20-point bold name label beside the picture.
const std::u16string_view kProgramName = u"Sulip";

// The label that shows this wraps it inside a fixed box 488 pixels wide and 80 high, so its length
// matters to the layout.
const std::u16string_view kDetails =
    u"Bangla typing for every application: phonetic typing with word suggestions, "
    u"fixed keyboard layouts, legacy Bangla encodings and an encoding converter.";

// The program's own licence in the MIT licence's wording, with paragraphs separated by an empty
// line. Its closing paragraph refers keyboard-layout terms to the notices text shown on the third
// page.
const std::u16string_view kLicence =
    u"Sulip\n"
    u"Copyright (c) The Sulip developers\n"
    u"\n"
    u"Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    u"software and associated documentation files (the \"Software\"), to deal in the Software "
    u"without restriction, including without limitation the rights to use, copy, modify, merge, "
    u"publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons "
    u"to whom the Software is furnished to do so, subject to the following conditions:\n"
    u"\n"
    u"The above copyright notice and this permission notice shall be included in all copies or "
    u"substantial portions of the Software.\n"
    u"\n"
    u"THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
    u"INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR "
    u"PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE "
    u"FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR "
    u"OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER "
    u"DEALINGS IN THE SOFTWARE.\n"
    u"\n"
    u"The keyboard layouts taken from other projects keep their own licences; see the "
    u"open-source notices.\n";

const std::u16string_view kNotices =
    u"Sulip is built with these libraries, each under its own licence.\n"
    u"\n"
    u"OpenFst\n"
    u"Copyright 2005-2020 Google Inc.\n"
    u"Licensed under the Apache License, Version 2.0. You may obtain a copy of the License at "
    u"http://www.apache.org/licenses/LICENSE-2.0. Unless required by applicable law or agreed to "
    u"in writing, software distributed under the License is distributed on an \"AS IS\" BASIS, "
    u"WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.\n"
    u"\n"
    u"marisa-trie\n"
    u"Copyright 2010-2018 Susumu Yata\n"
    u"Used under the BSD 2-clause licence (the library is offered under BSD-2-clause or "
    u"LGPL-2.1 or later). Redistributions in binary form must reproduce the copyright notice, "
    u"the list of conditions and the disclaimer.\n"
    u"\n"
    u"PCRE2\n"
    u"Copyright 1997-2022 University of Cambridge; JIT compiler copyright Zoltan Herczeg.\n"
    u"Used under the BSD 3-clause licence with the PCRE2 exception for binary library-like "
    u"packages.\n"
    u"\n"
    u"ICU (International Components for Unicode)\n"
    u"Copyright 1991-2022 Unicode, Inc.\n"
    u"Used under the Unicode licence (an MIT-style permissive licence), "
    u"https://www.unicode.org/copyright.html.\n"
    u"\n"
    u"UTF8-CPP\n"
    u"Copyright 2006-2021 Nemanja Trifunovic\n"
    u"Used under the Boost Software License, Version 1.0.\n"
    u"\n"
    u"JSON for Modern C++\n"
    u"Copyright 2013-2022 Niels Lohmann\n"
    u"Used under the MIT licence.\n"
    u"\n"
    u"Qt 6\n"
    u"Copyright The Qt Company Ltd. and other contributors.\n"
    u"Used under the GNU Lesser General Public License, version 3, as shared libraries that "
    u"can be replaced by other builds of the same version; the source code is available at "
    u"https://download.qt.io.\n"
    u"\n"
    u"Keyboard layouts\n"
    u"The Unijoy layout is derived from bn-unijoy.mim of m17n-db, Copyright (C) 2005, 2008 "
    u"National Institute of Advanced Industrial Science and Technology (AIST), Registration "
    u"Number H15PRO112, and is free software under the GNU Lesser General Public License, "
    u"version 2.1 or (at your option) any later version.\n"
    u"The Bangla National, Probhat, Bangla India, Baishakhi, Baishakhi InScript, Gitanjali and "
    u"Bornona layouts are derived from the keyboard descriptions of xkeyboard-config, "
    u"distributed under permissive MIT/X11-style licences: permission to use, copy, modify, "
    u"distribute, and sell this software and its documentation for any purpose is hereby "
    u"granted without fee, provided that the copyright notice and this permission notice appear "
    u"in all copies and supporting documentation.\n";

}  // namespace sulip::about
