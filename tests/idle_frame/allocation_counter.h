#pragma once

// Counts the program's operator new calls between a start and a stop. A test program that links
// allocation_counter_fixture.cpp has the global allocation functions replaced by counting ones,
// so it should hold only the tests that count.

namespace zq::testing {

// Starts counting from zero.
void StartCountingAllocations();
// Stops counting; the count stays readable until the next start.
void StopCountingAllocations();
long CountedAllocations();

}  // namespace zq::testing
