// zq-client: boots the engine loop; see app/client_app.h.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/client_options.h"

int main(int argc, char** argv) {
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
