// The app tests link the display: runs of ClientApp that ask for pictures or a window make it
// here rather than from the display module.
#include "app/client_app.h"
#include "app/display/client_display.h"

namespace {
const bool kLinked = (zq::ClientApp::SetDisplayFactory(&zq::ClientDisplay::Make), true);
}  // namespace
