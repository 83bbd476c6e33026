// Counting global operator new, so a benchmark can report allocations per call.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};

void* CountedAlloc(std::size_t size) {
  // Relaxed order is enough: the total must be exact, but it orders no other memory. The request
  // is counted before malloc, so a failed one counts too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would take for a failure, so zero bytes become
  // one.
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// The count runs from process start and is never reset; measure a stretch of code by the
// difference of two readings.
std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
