// The line-up grid geometry, GlobalValues::Formation, lives with the other global values in
// frame/global/global_values.h; this header is kept so that its includers need not change.
#pragma once

#include "frame/global/global_values.h"
