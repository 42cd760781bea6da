/*
 * Three thin wrappers that pass the converter window's requests to the shared encoding processor
 * in the global objects, always handing it the encoding globals.
 */
#include "ui/ConverterWindowEncodings.h"

#include "core/GlobalObjects.h"
#include "layouts/Regex.h"

namespace sulip {

std::vector<std::u16string> listConverterEncodingNames() {
  GlobalObjects& g = globals();
  g.encodingProcessor.listConverterEncodings(g.encodingGlobals());
  std::vector<std::u16string> names;
  // The names follow converterEncodings' iteration order, read right after the listing call above.
  for (const auto& [name, path] : g.encodingProcessor.converterEncodings) names.push_back(name);
  return names;
}

bool chooseConverterEncoding(const std::u16string& name) {
  GlobalObjects& g = globals();
  if (!g.encodingProcessor.converterEncodings.contains(name)) return false;
  g.encodingProcessor.selectConverterEncoding(g.encodingGlobals(), name);
  return true;
}

std::optional<std::u16string> convertWithChosenEncoding(std::u16string_view text) {
  GlobalObjects& g = globals();
  try {
    return g.encodingProcessor.convertText(g.encodingGlobals(), text);
  } catch (const RegexError&) {
    return std::nullopt;
  }
}

}  // namespace sulip
