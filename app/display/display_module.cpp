// The display module's entry: the client loads it (app/client_display_module.h) and calls this.
#include <memory>

#include "app/client_display_module.h"
#include "app/display/client_display.h"

extern "C" __attribute__((visibility("default"))) zq::IClientDisplay* zq_make_client_display(
    engine::Engine& engine, const zq::ClientOptions& options, zq::IClientDisplay::Hooks hooks,
    std::vector<std::string> spriteFolders) {
  std::string error;
  return zq::ClientDisplay::Make(engine, options, std::move(hooks), std::move(spriteFolders),
                                 &error)
      .release();
}
