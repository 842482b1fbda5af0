/*
 * Loads the display's shared module from the executable's folder and calls its exported function
 * to make the display. The function pointer is kept once found, so later calls go straight to
 * making a display; a failed attempt leaves it null and the next call starts over. A loading step
 * that fails writes its reason to *error, which must not be null, and returns null.
 */
#include "app/client_display_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace zq {

namespace {

// The folder of the running executable.
std::filesystem::path ExecutableFolder() {
  // The error_code form reports a failed read through ec instead of throwing; the folder is then
  // empty.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::unique_ptr<IClientDisplay> LoadClientDisplay(engine::Engine& engine,
                                                  const ClientOptions& options,
                                                  IClientDisplay::Hooks hooks,
                                                  std::vector<std::string> spriteFolders,
                                                  std::string* error) {
  static ClientDisplayMaker maker = nullptr;
  if (maker == nullptr) {
    const std::filesystem::path path = ExecutableFolder() / kDisplayModuleName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      *error = "the display module " + path.string() +
               " is missing (it is built and installed beside zq-client)";
      return nullptr;
    }
    // Loaded for the rest of the process: its code runs until exit.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      *error = "the display module " + path.string() +
               " does not load: " + (why != nullptr ? why : "unknown reason");
      return nullptr;
    }
    // dlsym gives an untyped address, so the exported function must have exactly the signature of
    // ClientDisplayMaker.
    maker = reinterpret_cast<ClientDisplayMaker>(::dlsym(handle, kDisplayModuleEntry));
    if (maker == nullptr) {
      *error = "the display module " + path.string() + " has no " + kDisplayModuleEntry;
      return nullptr;
    }
  }
  // The caller owns the display from here on.
  return std::unique_ptr<IClientDisplay>(
      maker(engine, options, std::move(hooks), std::move(spriteFolders)));
}

}  // namespace zq
