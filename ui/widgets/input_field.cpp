/*
 * Holds UTF-8 text edited in whole characters and mirrors it to a label, with a placeholder active
 * while it is empty. Setting and typing share one filter and one limit, and each edit ends in
 * Refresh.
 */
#include "ui/widgets/input_field.h"

#include <algorithm>

#include "base/strings.h"

namespace zq {

namespace {

// The length in bytes of the UTF-8 character starting with `lead` (1 for a stray byte).
size_t CharacterLength(unsigned char lead) {
  // The lead byte gives the length: "é" starts with 0xC3, so 2.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

bool InputField::IsAccepted(std::string_view character, bool alphanumeric) {
  if (character.empty()) return false;
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1 && (lead < 0x20 || lead == 0x7F)) return false;  // control keys
  if (!alphanumeric) return true;
  // Characters of several bytes are refused here, so accented letters do not count as
  // alphanumeric.
  if (character.size() != 1) return false;
  return (lead >= '0' && lead <= '9') || (lead >= 'a' && lead <= 'z') ||
         (lead >= 'A' && lead <= 'Z');
}

void InputField::SetText(std::string_view value) {
  text_.clear();
  TypeText(value);
  Refresh();
}

void InputField::TypeText(std::string_view typed) {
  size_t count = base::CodePointCount(text_);
  for (size_t i = 0; i < typed.size();) {
    // The minimum keeps a character cut off at the end of the input within its bounds.
    const size_t length =
        std::min(CharacterLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
    const std::string_view character = typed.substr(i, length);
    i += length;
    // The limit counts characters, not bytes, and zero or less means none. Refused characters use
    // up none of it.
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    if (!IsAccepted(character, alphanumeric)) continue;
    text_.append(character);
    ++count;
  }
  Refresh();
}

void InputField::DeleteBackward() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the lead byte: in "aé" (61 C3 A9) it moves from 2 to 1,
  // leaving "a".
  size_t at = text_.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
  text_.resize(at);
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) textComponent->SetText(text_);
  if (placeholder) placeholder->SetActive(text_.empty());
}

}  // namespace zq
