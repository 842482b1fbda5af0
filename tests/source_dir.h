// The repository root of the checkout a test executable was built from, for paths that must not
// depend on the working folder. Every test source sees it (the build force-includes this header)
// as ZQ_SOURCE_DIR, a `const char*`; the one definition is generated per test executable.
#pragma once

const char* ZqTestSourceDir();
