// An allocator for indexes that can grow to tens of megabytes (a story of a million
// paragraphs): a block of 4 MiB or more is taken 2 MiB-aligned and offered to the kernel for huge
// pages, so filling it costs a fault every 2 MiB instead of every 4 KiB (on a virtual machine
// each fault is tens of microseconds: filling 80 MB took 0.8 s in 4 KiB pages, 10 ms in huge
// ones). Smaller blocks are ordinary ones. Either kind comes from the C library's allocator.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace base {

template <class T>
class LargeBlockAllocator {
 public:
  using value_type = T;

  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const size_t bytes = n * sizeof(T);
    if (bytes < kLarge) return static_cast<T*>(::operator new(bytes));
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block == nullptr) throw std::bad_alloc();
    (void)::madvise(block, rounded, MADV_HUGEPAGE);  // only advice: refused, pages stay small
    return static_cast<T*>(block);
  }

  void deallocate(T* block, size_t n) noexcept {
    if (n * sizeof(T) < kLarge) {
      ::operator delete(block);
    } else {
      std::free(block);
    }
  }

  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr size_t kHugePage = size_t{2} << 20;
  static constexpr size_t kLarge = size_t{4} << 20;
};

}  // namespace base
