/*
 * An empty test that passes once base/base.h compiles and the program links.
 */
#include <gtest/gtest.h>

#include "base/base.h"

TEST(BaseSmoke, Builds) { SUCCEED(); }
