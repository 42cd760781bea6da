#include "platform/UsKeyboard.h"

#include "platform/VirtualKeys.h"

namespace sulip::platform {

namespace {

// The letter and digit keys' codes are their ASCII capitals and digits.
constexpr UsKeyboardKey kKeys[] = {
    {vk::kSpace, ' ', ' '},       {vk::kOem3, '`', '~'},        {'1', '1', '!'},
    {'2', '2', '@'},              {'3', '3', '#'},              {'4', '4', '$'},
    {'5', '5', '%'},              {'6', '6', '^'},              {'7', '7', '&'},
    {'8', '8', '*'},              {'9', '9', '('},              {'0', '0', ')'},
    {vk::kOemMinus, '-', '_'},    {vk::kOemPlus, '=', '+'},     {vk::kOem4, '[', '{'},
    {vk::kOem6, ']', '}'},        {vk::kOem5, '\\', '|'},       {vk::kOem1, ';', ':'},
    {vk::kOem7, '\'', '"'},       {vk::kOemComma, ',', '<'},    {vk::kOemPeriod, '.', '>'},
    {vk::kOem2, '/', '?'},        {'A', 'a', 'A'},              {'B', 'b', 'B'},
    {'C', 'c', 'C'},              {'D', 'd', 'D'},              {'E', 'e', 'E'},
    {'F', 'f', 'F'},              {'G', 'g', 'G'},              {'H', 'h', 'H'},
    {'I', 'i', 'I'},              {'J', 'j', 'J'},              {'K', 'k', 'K'},
    {'L', 'l', 'L'},              {'M', 'm', 'M'},              {'N', 'n', 'N'},
    {'O', 'o', 'O'},              {'P', 'p', 'P'},              {'Q', 'q', 'Q'},
    {'R', 'r', 'R'},              {'S', 's', 'S'},              {'T', 't', 'T'},
    {'U', 'u', 'U'},              {'V', 'v', 'V'},              {'W', 'w', 'W'},
    {'X', 'x', 'X'},              {'Y', 'y', 'Y'},              {'Z', 'z', 'Z'},
};

}  // namespace

std::span<const UsKeyboardKey> usKeyboard() { return kKeys; }

const UsKeyboardKey* usKeyboardKey(std::uint32_t vk) {
  for (const UsKeyboardKey& key : kKeys) {
    if (key.vk == vk) return &key;
  }
  return nullptr;
}

std::optional<UsKey> usKeyTyping(char c) {
  for (const UsKeyboardKey& key : kKeys) {
    if (c == key.plain) return UsKey{key.vk, false};
    if (c == key.shifted) return UsKey{key.vk, true};
  }
  return std::nullopt;
}

}  // namespace sulip::platform
