#include "platform/base/testing/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIRV_HEAP_PEAK_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIRV_HEAP_PEAK_SANITIZER 1
#endif

#if KIRV_HEAP_PEAK_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace {

std::atomic<int64_t> held{0};
std::atomic<int64_t> peak{0};

void Took(size_t bytes) {
  const int64_t now = held.fetch_add(static_cast<int64_t>(bytes), std::memory_order_relaxed) +
                      static_cast<int64_t>(bytes);
  int64_t seen = peak.load(std::memory_order_relaxed);
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

void Gave(size_t bytes) {
  held.fetch_sub(static_cast<int64_t>(bytes), std::memory_order_relaxed);
}

}  // namespace

#if KIRV_HEAP_PEAK_SANITIZER

namespace {

void OnMalloc(const volatile void*, size_t size) {
  Took(size);
}
// Called before the block is released, while its size can still be asked.
void OnFree(const volatile void* block) {
  if (block != nullptr) Gave(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

}  // namespace

#else

// The C library's own entry points, behind the ones this executable puts in front of them for
// itself and every library it loads.
extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);
}

namespace {

void* Counted(void* block) {
  if (block != nullptr) Took(malloc_usable_size(block));
  return block;
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
  return Counted(__libc_malloc(size));
}
void free(void* block) {
  if (block == nullptr) return;
  Gave(malloc_usable_size(block));
  __libc_free(block);
}
void* calloc(size_t count, size_t size) {
  return Counted(__libc_calloc(count, size));
}
void* realloc(void* block, size_t size) {
  const size_t before = block != nullptr ? malloc_usable_size(block) : 0;
  void* moved = __libc_realloc(block, size);
  // A failed growth keeps the old block; a shrink to nothing has released it.
  if (moved == nullptr && (size != 0 || block == nullptr)) return nullptr;
  Gave(before);
  if (moved != nullptr) Took(malloc_usable_size(moved));
  return moved;
}
void* memalign(size_t alignment, size_t size) {
  return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(size_t alignment, size_t size) {
  return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = Counted(__libc_memalign(alignment, size));
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}
void* valloc(size_t size) {
  return Counted(__libc_valloc(size));
}
void* pvalloc(size_t size) {
  return Counted(__libc_pvalloc(size));
}

}  // extern "C"

#endif

namespace base::testing {

uint64_t HeapHeldNow() {
  const int64_t now = held.load(std::memory_order_relaxed);
  return now > 0 ? static_cast<uint64_t>(now) : 0;
}

HeapPeak::HeapPeak() {
  const int64_t now = held.load(std::memory_order_relaxed);
  peak.store(now, std::memory_order_relaxed);
  baseline_ = now > 0 ? static_cast<uint64_t>(now) : 0;
}

uint64_t HeapPeak::Held() const {
  const int64_t most = peak.load(std::memory_order_relaxed);
  return most > static_cast<int64_t>(baseline_) ? static_cast<uint64_t>(most) - baseline_ : 0;
}

}  // namespace base::testing
