// Checks on the client's data folder made at start, before anything is stored there.
#pragma once

#include <filesystem>

namespace zq {

// Whether the device id lasts beyond this run in `folder`: it is stored there already, or the
// folder takes a new file. The REST backend logs in by device id, so without it every start
// is a new player.
bool DataFolderKeepsDeviceId(const std::filesystem::path& folder);

// Whether a new file can be made in `folder` (a probe file, removed at once).
bool DataFolderIsWritable(const std::filesystem::path& folder);

}  // namespace zq
