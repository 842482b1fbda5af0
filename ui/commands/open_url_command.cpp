/*
 * Tests an address by its characters and its scheme, and passes it on to the platform only when
 * both tests succeed.
 */
#include "ui/commands/open_url_command.h"

#include "base/strings.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/device/application.h"

namespace zq {

OpenUrlCommand::OpenUrlCommand(std::string url) : _url(std::move(url)) {}

bool OpenUrlCommand::IsOpenable(std::string_view url) {
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and refused,
    // while here they pass.
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
    if (base::StartsWithIgnoreCaseAscii(url, scheme))
      return url.size() > scheme.size() && url[scheme.size()] != '/';
  }
  return false;
}

void OpenUrlCommand::Execute() {
  if (!IsOpenable(_url)) {
    // Only the scheme is told: the rest of a refused address is the server's text.
    const size_t colon = _url.find(':');
    const std::string scheme =
        colon == std::string::npos || colon > 16 ? std::string("none") : _url.substr(0, colon);
    LoggerUtil::LogWarning(LoggerTags::Navigation,
                           "Open URL refused: only http and https addresses open (scheme: {0})",
                           scheme);
    return;
  }
  engine::Application::OpenURL(_url);
}

}  // namespace zq
