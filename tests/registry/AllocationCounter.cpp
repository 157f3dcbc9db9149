/*
 * Replaces the global operator new and delete forms so that each allocation through new adds one
 * to a per-thread count before going to malloc, and each delete goes to free.
 * allocationsOnThisThread reads that count for the calling thread. The array and nothrow forms all
 * go through allocate, so every new form is counted the same way.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so reading it needs no per-thread set-up and is safe
// inside operator new.
constinit thread_local std::size_t allocations = 0;

void* allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which operator new would turn into bad_alloc, so a zero-size
  // request asks for one byte.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace allocation_counter {

std::size_t allocationsOnThisThread() {
  return allocations;
}

}  // namespace allocation_counter

void* operator new(std::size_t size) {
  if (void* memory = allocate(size)) {
    return memory;
  }
  // Only the throwing forms raise bad_alloc when malloc fails; the nothrow forms return the null
  // pointer instead.
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
