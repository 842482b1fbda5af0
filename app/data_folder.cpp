/*
 * Tells at start whether the data folder can hold the device id, asking for a stored id first and
 * for a writable folder only when none can be read.
 */
#include "app/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace zq {

bool DataFolderKeepsDeviceId(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(folder / "device_id", ec) &&
      ::access((folder / "device_id").c_str(), R_OK) == 0) {
    return true;
  }
  // A failed check of the file type also ends here, since `ec` is ignored.
  return DataFolderIsWritable(folder);
}

bool DataFolderIsWritable(const std::filesystem::path& folder) {
  // The process id keeps clients sharing a folder off each other's probe.
  const std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace zq
