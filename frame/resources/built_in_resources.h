// Registration of the client's built-in resources: every file under a folder (content/resources
// in the repository) becomes a text resource of the current engine under its relative path
// without the extension ("Settings/LoggerSettings.json" is "Settings/LoggerSettings").
#pragma once

#include <filesystem>
#include <string>

namespace zq {

// Registers every regular file under `folder`; answers how many. A missing folder registers
// nothing; an unreadable file is skipped with an error line.
int RegisterBuiltInResources(const std::filesystem::path& folder);

// The resource path of a file below `folder` ("Settings/LoggerSettings").
std::string BuiltInResourcePath(const std::filesystem::path& folder,
                                const std::filesystem::path& file);

}  // namespace zq
