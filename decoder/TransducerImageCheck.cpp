#include "decoder/TransducerImageCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace sulip {

namespace {

// Values of OpenFst's binary format (fst/fst.h, fst/symbol-table.h).
constexpr std::int32_t kFstMagic = 2125659606;
constexpr std::int32_t kSymbolTableMagic = 2125658996;
constexpr std::int32_t kMinVectorFstVersion = 2;
constexpr std::int32_t kHasInputSymbols = 0x1;
constexpr std::int32_t kHasOutputSymbols = 0x2;
constexpr std::int64_t kNoStateId = -1;

// Reads the first bytes of an image of a known size. A value past those
// bytes is not there; a count is measured against the whole image.
class ImageReader {
 public:
  ImageReader(std::string_view bytes, std::size_t totalSize) : bytes_(bytes), totalSize_(totalSize) {}

  // The bytes of the whole image after the read position.
  std::size_t remaining() const { return totalSize_ - std::min(totalSize_, position_); }
  std::size_t position() const { return position_; }
  // Whether a read wanted a byte past those given.
  bool ranOut() const { return ranOut_; }

  template <typename T>
  std::optional<T> read() {
    if (bytes_.size() - position_ < sizeof(T)) return runOut<T>();
    T value;
    std::memcpy(&value, bytes_.data() + position_, sizeof(T));
    position_ += sizeof(T);
    return value;
  }

  // OpenFst writes a string as its int32 length followed by its bytes.
  std::optional<std::string_view> readString() {
    const auto length = read<std::int32_t>();
    if (!length || *length < 0 || static_cast<std::size_t>(*length) > remaining()) return std::nullopt;
    if (static_cast<std::size_t>(*length) > bytes_.size() - position_) return runOut<std::string_view>();
    const std::string_view text = bytes_.substr(position_, static_cast<std::size_t>(*length));
    position_ += text.size();
    return text;
  }

 private:
  template <typename T>
  std::optional<T> runOut() {
    ranOut_ = bytes_.size() < totalSize_;
    return std::nullopt;
  }

  std::string_view bytes_;
  std::size_t totalSize_;
  std::size_t position_ = 0;
  bool ranOut_ = false;
};

// A tropical weight is a float that is a real number or +infinity.
bool isTropicalWeight(float weight) {
  return !std::isnan(weight) && weight != -std::numeric_limits<float>::infinity();
}

std::string checkSymbolTable(ImageReader& reader, const char* side) {
  const std::string problem = std::string("damaged ") + side + " symbol table";
  const auto magic = reader.read<std::int32_t>();
  if (!magic || *magic != kSymbolTableMagic) return problem;
  if (!reader.readString()) return problem;  // name
  const auto availableKey = reader.read<std::int64_t>();
  const auto size = reader.read<std::int64_t>();
  if (!availableKey || !size || *size < 0) return problem;
  // Each entry needs at least its string length and its key.
  constexpr std::size_t kSmallestEntry = sizeof(std::int32_t) + sizeof(std::int64_t);
  if (static_cast<std::uint64_t>(*size) > reader.remaining() / kSmallestEntry) return problem;
  for (std::int64_t i = 0; i < *size; ++i) {
    const auto symbol = reader.readString();
    const auto key = reader.read<std::int64_t>();
    if (!symbol || !key || *key < 0 || *key > std::numeric_limits<std::int32_t>::max()) return problem;
  }
  return {};
}

// The walk; an empty text when the image is sound.
std::string walkImage(ImageReader& reader) {
  const auto magic = reader.read<std::int32_t>();
  if (!magic) return "empty or too short";
  if (*magic != kFstMagic) return "not an OpenFst transducer";
  const auto fstType = reader.readString();
  const auto arcType = reader.readString();
  if (!fstType || !arcType) return "damaged header";
  if (*fstType != "vector") return "not a vector transducer";
  if (*arcType != "standard") return "not a transducer of standard arcs";
  const auto version = reader.read<std::int32_t>();
  const auto flags = reader.read<std::int32_t>();
  const auto properties = reader.read<std::uint64_t>();
  const auto start = reader.read<std::int64_t>();
  const auto stateCount = reader.read<std::int64_t>();
  const auto arcCount = reader.read<std::int64_t>();
  if (!version || !flags || !properties || !start || !stateCount || !arcCount) return "damaged header";
  if (*version < kMinVectorFstVersion) return "unsupported transducer version";
  if (*flags & kHasInputSymbols) {
    if (std::string problem = checkSymbolTable(reader, "input"); !problem.empty()) return problem;
  }
  if (*flags & kHasOutputSymbols) {
    if (std::string problem = checkSymbolTable(reader, "output"); !problem.empty()) return problem;
  }

  // The library's writer always states the number of states; every state
  // takes at least its final weight and its arc count.
  constexpr std::size_t kSmallestState = sizeof(float) + sizeof(std::int64_t);
  constexpr std::size_t kArcSize = 3 * sizeof(std::int32_t) + sizeof(float);
  const std::int64_t states = *stateCount;
  if (states < 0 || static_cast<std::uint64_t>(states) > reader.remaining() / kSmallestState)
    return "damaged state count";
  if (states > std::numeric_limits<std::int32_t>::max()) return "damaged state count";
  if (states == 0 ? *start != kNoStateId : (*start < 0 || *start >= states)) return "damaged start state";
  for (std::int64_t state = 0; state < states; ++state) {
    const auto finalWeight = reader.read<float>();
    const auto arcs = reader.read<std::int64_t>();
    if (!finalWeight || !arcs) return "truncated";
    if (!isTropicalWeight(*finalWeight)) return "damaged weight";
    if (*arcs < 0 || static_cast<std::uint64_t>(*arcs) > reader.remaining() / kArcSize) return "damaged arc count";
    for (std::int64_t arc = 0; arc < *arcs; ++arc) {
      const auto inputLabel = reader.read<std::int32_t>();
      const auto outputLabel = reader.read<std::int32_t>();
      const auto weight = reader.read<float>();
      const auto nextState = reader.read<std::int32_t>();
      if (!inputLabel || !outputLabel || !weight || !nextState) return "truncated";
      if (*inputLabel < 0 || *outputLabel < 0) return "damaged label";
      if (!isTropicalWeight(*weight)) return "damaged weight";
      if (*nextState < 0 || *nextState >= states) return "damaged arc target";
    }
  }
  return {};
}

}  // namespace

TransducerImageExtent measureTransducerImage(std::string_view start, std::size_t totalSize) {
  ImageReader reader(start, std::max(totalSize, start.size()));
  TransducerImageExtent extent;
  extent.problem = walkImage(reader);
  if (extent.problem.empty()) {
    extent.length = reader.position();
  } else if (reader.ranOut()) {
    extent.problem.clear();
    extent.needsMore = true;
  }
  return extent;
}

std::string checkTransducerImage(std::string_view image) { return measureTransducerImage(image, image.size()).problem; }

}  // namespace sulip
