// base/: language-level helpers shared by every layer (callbacks and events, ordered maps,
// composite formatting, time). Depends on the standard library and the date library only.
#pragma once
