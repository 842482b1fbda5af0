// zq-client: boots the engine loop; see app/client_app.h.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/client_options.h"

#if defined(__SANITIZE_ADDRESS__)
// What the display module's drawing keeps until exit by design (the renderer says the same for
// the programs that link it): fontconfig's caches, and the desktop bus library SDL opens.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
  // Without TZ the C library looks at /etc/localtime again at every local-time conversion, and
  // the bundle archives' reader makes one for each entry of every bundle it opens (over a
  // thousand at start). Naming the same file reads the zone once; a TZ the user set is kept.
  ::setenv("TZ", ":/etc/localtime", /*overwrite=*/0);
  std::vector<std::string> args(argv + 1, argv + argc);
  zq::ClientOptionsParse parsed =
      zq::ParseClientOptions(args, [](const char* name) { return std::getenv(name); });
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zq-client: %s\n%s", parsed.error.c_str(), zq::ClientUsage().c_str());
    return static_cast<int>(zq::ClientExitCode::kUsage);
  }
  if (parsed.options.help) {
    std::fputs(zq::ClientUsage().c_str(), stdout);
    return 0;
  }
  zq::ClientApp::InstallStopSignals();
  zq::ClientApp app(parsed.options);
  int code = app.Run();
  std::fprintf(stderr, "zq-client: stopped after %lld frames\n",
               static_cast<long long>(app.FramesRun()));
  return code;
}
