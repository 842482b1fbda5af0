/*
 * Replaces the global allocation functions so that a test can count calls to operator new. Every
 * form of new goes through Allocate, which counts only between start and stop, and every delete
 * shown frees with std::free to match its malloc.
 */
#include <cstdlib>
#include <new>

#include "tests/idle_frame/allocation_counter.h"

namespace {

bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null without having failed, so at least one byte is requested and null
  // then means out of memory.
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// The no-throw forms are replaced too: what they allocate is freed by the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Allocate throws on failure, and an exception leaving this noexcept function would terminate
  // the program.
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zq::testing {

void StartCountingAllocations() {
  allocations = 0;
  counting = true;
}
void StopCountingAllocations() {
  counting = false;
}
long CountedAllocations() {
  return allocations;
}

}  // namespace zq::testing
