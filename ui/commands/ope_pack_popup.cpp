/*
 * Parses the action data into a config, uses its ClassName to look up a use case in the scene
 * container and opens that with the untouched parameters. Each step that fails logs an error and
 * ends the command, so Open runs only after both lookups succeed.
 */
#include "ui/commands/ope_pack_popup.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "records/announcement_records.h"
#include "records/record.h"
#include "ui/commands/i_use_case_executable.h"

namespace zq {

namespace {
// Server text as it may appear in a log line: printable ASCII, at most 64 characters.
std::string Printable(const std::string& text) {
  std::string out = text.substr(0, 64);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
  }
  return out;
}
}  // namespace

OpePackPopup::OpePackPopup(std::string data, std::string parameters)
    : _data(std::move(data)), _parameters(std::move(parameters)) {}

void OpePackPopup::Execute() {
  Server::Result<Server::OpenPopupActionConfig> config =
      Server::ParseJsonText<Server::OpenPopupActionConfig>(_data);
  if (!config) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Open popup refused: unreadable action data: {0}",
                         config.Error().ToString());
    return;
  }
  // A missing scene container and an unbound name both leave executable null, so one refusal
  // covers them.
  di::Container* scene = Containers::Scene();
  std::shared_ptr<IUseCaseExecutable> executable =
      scene != nullptr ? scene->TryResolveId<IUseCaseExecutable>(config->ClassName) : nullptr;
  if (!executable) {
    LoggerUtil::LogError(LoggerTags::Navigation,
                         "Open popup refused: no popup use case '{0}' in this scene",
                         Printable(config->ClassName));
    return;
  }
  executable->Open(_parameters);
}

}  // namespace zq
