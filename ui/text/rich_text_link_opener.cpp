/*
 * Turns a tap on a label into at most one request to open an address. The click handler asks the
 * label for the link at the event's position, and OpenLink strips its quotes, checks it and either
 * passes it on or logs a refusal. The static functions keep no state.
 */
#include "ui/text/rich_text_link_opener.h"

#include <cctype>

#include "base/strings.h"
#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log/log.h"

namespace zq {
std::string RichTextLinkOpener::LinkAddress(std::string_view id) {
  // The size test keeps a lone quote from counting as both ends of a pair. One matching pair is
  // removed, so mixed quotes stay.
  if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front()) {
    id = id.substr(1, id.size() - 2);
  }
  return std::string(id);
}

bool RichTextLinkOpener::IsWebAddress(std::string_view address) {
  size_t rest = 0;
  if (base::StartsWithIgnoreCaseAscii(address, "https://")) {
    rest = 8;
  } else if (base::StartsWithIgnoreCaseAscii(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (address.size() <= rest) return false;
  // No white space or control characters: nothing the system could read as a second argument.
  for (char c : address) {
    // Without the cast, bytes above 0x7F could be negative where char is signed and be refused as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool RichTextLinkOpener::OpenLink(std::string_view link) {
  const std::string address = LinkAddress(link);
  if (!IsWebAddress(address)) {
    // The scheme alone: the rest of the address may carry anything.
    std::string scheme;
    for (char c : address) {
      if (c == ':') break;
      if (!std::isalnum(static_cast<unsigned char>(c)) || scheme.size() >= 16) {
        scheme.clear();
        break;
      }
      scheme += c;
    }
    // Without a colon the loop collects the whole address, which must not reach the log: "tel:123"
    // logs "tel", but "abc" logs "none".
    if (scheme.empty() || scheme.size() == address.size()) scheme = "none";
    engine::Log::Warning("Link not opened: only web addresses are (scheme: " + scheme + ")");
    return false;
  }
  engine::Application::OpenURL(address);
  return true;
}

void RichTextLinkOpener::OnPointerClick(engine::PointerEventData& event) {
  engine::Label* label = label_ ? label_.Get() : GetGameObject().GetComponent<engine::Label>();
  if (label == nullptr) return;
  const std::string link = label->LinkAt(event.position);
  if (!link.empty()) OpenLink(link);
}

}  // namespace zq
