// GoBackHomeSignal: fired on the scene container's signal bus when the back key is pressed in
// Home with no presenter open; the Home scene answers with its quit confirmation.
#pragma once

namespace zq {

struct GoBackHomeSignal {};

}  // namespace zq
