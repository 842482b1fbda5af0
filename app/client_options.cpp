/*
 * Turns the command line into ClientOptions and holds the usage text. Arguments are read from left
 * to right, and the first one that is not understood ends the parse with a message in error, the
 * options then being only partly filled. What depends on several options together, such as the
 * default data folder, the clash of --window with --headless and the window of a bare run, is
 * settled after the loop, so the order of the arguments does not matter for it.
 */
#include "app/client_options.h"

#include <charconv>

#include "app/client_diagnostics.h"

namespace zq {

namespace {

// Picks the first usable place: XDG_DATA_HOME, then HOME, then a folder relative to the working
// directory. With HOME=/home/u and no XDG_DATA_HOME the result is /home/u/.local/share/zq-client.
std::string DefaultDataDir(const std::function<const char*(const char*)>& environment) {
  const char* xdg = environment("XDG_DATA_HOME");
  // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/zq-client";
  const char* home = environment("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/zq-client";
  return "zq-client-data";
}

// Reads "540x960" by splitting at the first 'x': characters 0 to 2 give the width and 4 to 6 the
// height. The outputs are written before their range is checked, so after a false return they may
// hold refused numbers and must not be used.
bool ParseSize(const std::string& text, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* begin, const char* end, int* out) {
    // from_chars takes no leading space or plus sign and stops at the first character that is not
    // a digit, so stop has to reach the end: in "540x960x2" the height part "960x2" stops early
    // and is refused.
    auto [stop, ec] = std::from_chars(begin, end, *out);
    return ec == std::errc() && stop == end && begin != end && *out >= 1 && *out <= 8192;
  };
  return number(text.data(), text.data() + x, width) &&
         number(text.data() + x + 1, text.data() + text.size(), height);
}

}  // namespace

ClientOptionsParse ParseClientOptions(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& environment) {
  ClientOptionsParse result;
  ClientOptions& o = result.options;
  // Set here because the struct's own default is off; --no-tutorial below turns it back off.
  o.tutorial = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so that the loop does not read it
    // again as an option. The next argument is taken as it is, even when it begins with dashes.
    // Null means there was none and error is already set, so the callers just return.
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a later unknown option is still an error.
      o.help = true;
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (v == nullptr) return result;
      int64_t n = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // Three ways to fail: not a number or too large for 64 bits (ec), characters left over as in
      // "12abc" (end), or negative. Zero is accepted and differs from leaving the option out,
      // which keeps frames without a value.
      if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
        result.error = "--frames needs a whole number of 0 or more, not '" + *v + "'";
        return result;
      }
      o.frames = n;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (v == nullptr) return result;
      // An empty folder is refused because an empty dataDir means "not given" after the loop and
      // would be replaced by the default.
      if (v->empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      o.dataDir = *v;
    } else if (a == "--backend") {
      const std::string* v = value("--backend");
      if (v == nullptr) return result;
      // The comparison is exact, so "Local" or "REST" is refused.
      if (*v != "local" && *v != "rest") {
        result.error = "--backend is local or rest, not '" + *v + "'";
        return result;
      }
      o.backend = *v;
    } else if (a == "--backend-url") {
      const std::string* v = value("--backend-url");
      if (v == nullptr) return result;
      // rfind with position 0 can only match at the start, which makes it a prefix test. Only the
      // scheme is checked, in lower case; the rest of the address is taken as given, including a
      // {titleId} in it.
      if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
        result.error = "--backend-url needs an http:// or https:// URL";
        return result;
      }
      o.backendUrl = *v;
    } else if (a == "--title-id") {
      const std::string* v = value("--title-id");
      if (v == nullptr) return result;
      o.titleId = *v;
    } else if (a == "--screenshots") {
      const std::string* v = value("--screenshots");
      if (v == nullptr) return result;
      if (v->empty()) {
        result.error = "--screenshots needs a folder";
        return result;
      }
      o.screenshotsDir = *v;
    } else if (a == "--size") {
      const std::string* v = value("--size");
      if (v == nullptr) return result;
      if (!ParseSize(*v, &o.width, &o.height)) {
        result.error = "--size needs WIDTHxHEIGHT, each from 1 to 8192, not '" + *v + "'";
        return result;
      }
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      const std::string* v = value("--script");
      if (!v) return result;
      if (v->empty()) {
        result.error = "--script needs a file";
        return result;
      }
      o.scriptFile = *v;
    } else if (a == "--wait" || a == "--tap") {
      const std::string* v = value(a.c_str());
      if (!v) return result;
      if (v->empty()) {
        result.error = a + " needs a name";
        return result;
      }
      // The reference a still names the option although value() has moved i. Dropping its two
      // dashes turns "--tap" with "Play" into "tap Play", the form ClientScript::ParseStep reads.
      // Steps are appended, so repeated options add up in their order, where a repeated --size or
      // --data-dir replaces the earlier value.
      o.scriptSteps.push_back(a.substr(2) + " " + *v);
    } else if (a == "--quit") {
      o.scriptSteps.push_back("quit");
    } else if (a == "--step-timeout") {
      const std::string* v = value("--step-timeout");
      if (!v) return result;
      int seconds = 0;
      auto [stop, ec] = std::from_chars(v->data(), v->data() + v->size(), seconds);
      // The number is read as a whole int, so "1.5" is refused at the point, and 0 is below the
      // minimum.
      if (ec != std::errc() || stop != v->data() + v->size() || seconds < 1) {
        result.error =
            "--step-timeout needs a whole number of seconds of 1 or more, not '" + *v + "'";
        return result;
      }
      o.stepTimeoutSeconds = seconds;
    } else if (a == "--dev-options") {
      o.devOptions = true;
    } else if (a == "--no-tutorial") {
      o.tutorial = false;
    } else if (a == "--diagnostics") {
      // Refused here so that a build without the diagnostics says so instead of running and
      // printing nothing.
      if (!ClientDiagnosticsBuilt()) {
        result.error = "--diagnostics is only in development builds (scripts/build debug)";
        return result;
      }
      o.diagnostics = true;
    } else {
      result.error = "unknown option '" + a + "'";
      return result;
    }
  }
  if (o.window && o.headless) {
    result.error = "--window and --headless exclude each other";
    return result;
  }
  // Done after the loop so that the environment is consulted only when no --data-dir was given.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir(environment);
  // A bare run is someone who wants to see the game: with a display, the window.
  auto set = [&](const char* name) {
    // A variable that is set but empty counts as not set.
    const char* v = environment(name);
    return v != nullptr && v[0] != '\0';
  };
  // Only options that say how the run is shown, driven or ended, and --help, make it not bare.
  // "--fast" or "--size 800x600" alone still opens the window when there is a display, while
  // "--frames 0" does not, because frames then has a value.
  const bool bare = !o.window && !o.headless && o.screenshotsDir.empty() && o.scriptFile.empty() &&
                    o.scriptSteps.empty() && !o.frames && !o.help;
  if (bare && (set("DISPLAY") || set("WAYLAND_DISPLAY"))) {
    o.window = true;
    // Set only on this path, so a window asked for with --window stays distinguishable from one
    // chosen here.
    o.windowIfPossible = true;
  }
  return result;
}

// The list of options is kept by hand beside ParseClientOptions, so an option added there needs
// its lines here too. The default size, backend and step timeout it quotes are those of
// ClientOptions and have to change with them.
std::string ClientUsage() {
  // The developer diagnostics are in development builds only.
  const std::string diagnostics =
      ClientDiagnosticsBuilt()
          ? "  --diagnostics     development builds: print the server-calls log (each call, its\n"
            "                    reply's size, the total; secrets masked) and the table of\n"
            "                    average card power over the loaded catalog at the end of the\n"
            "                    run. The other diagnostics (match output, asset-\n"
            "                    bundle debugger, test login, analytics test event, sound\n"
            "                    check) are the zq_tooling library's, run by its tests:\n"
            "                    scripts/build debug zq_tooling_tests, then\n"
            "                    build/debug/tooling/zq_tooling_tests\n"
          : "";
  return "usage: zq-client [options]\n"
         "  --help            show this text\n"
         "  --frames N        stop after N frames\n"
         "  --fast            fixed frames of 1/60 s, without waiting for the clock\n"
         "  --data-dir DIR    preferences, caches and local backend state\n"
         "                    (default $XDG_DATA_HOME/zq-client or ~/.local/share/zq-client)\n"
         "  --backend KIND    local (the embedded backend, default) or rest (the backend\n"
         "                    service's REST API)\n"
         "  --backend-url URL with rest: the base URL; {titleId} in it is replaced by the title\n"
         "                    id (default: the setting backend.baseUrl; one of the two is\n"
         "                    needed)\n"
         "  --title-id ID     with rest: the title (default: the server environment's title id)\n"
         "  --screenshots DIR a PNG of the frame in DIR each time a screen, popup or overlay\n"
         "                    opens or closes, and one at exit\n"
         "  --size WxH        the pictures' and the window's size in pixels (default 540x960)\n"
         "  --window          show the client in a desktop window; the mouse is the pointer,\n"
         "                    Escape the back key, closing the window ends the client (a run\n"
         "                    without a window, pictures, script or --frames opens it when\n"
         "                    $DISPLAY or $WAYLAND_DISPLAY names a display)\n"
         "  --headless        never open the window\n"
         "  --script FILE     a scripted session: one step a line, 'wait NAME' (a scene or a\n"
         "                    visible object), 'tap NAME' (a visible button), 'quit'\n"
         "  --wait NAME, --tap NAME, --quit\n"
         "                    the same steps on the command line, after those of --script\n"
         "  --step-timeout S  game seconds each scripted step may take (default 60)\n"
         "  --dev-options     development builds: the developer options before the login\n"
         "  --no-tutorial     the embedded backend starts new players without the tutorial\n" +
         diagnostics +
         "Ctrl-C (SIGINT) or SIGTERM ends the client after the current frame.\n"
         "Exit status:\n"
         "  0  a clean end: the frame limit, Ctrl-C or SIGTERM\n"
         "  1  a fatal error: the data folder cannot be made or written, or a start-up step\n"
         "     failed\n"
         "  2  the command line was not understood (or --backend rest without an address),\n"
         "     or --window found no display\n"
         "  3  a connection error: the backend could not be reached after every retry\n"
         "  4  a scripted step did not come in time, or the script could not be read\n";
}

}  // namespace zq
