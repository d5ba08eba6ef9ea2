// Memory for parsed XML. Every grading parses a few parts and frees them again; handing those
// blocks straight back to the system makes the next grading fault every page in afresh, which
// costs more than the parse itself. pugixml's blocks are therefore kept in a small cache of
// size classes (bounded in total) and reused by the next document.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include <pugixml.hpp>

#if defined(__SANITIZE_ADDRESS__)
#define KIRV_XML_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIRV_XML_POOL 0
#endif
#endif
#ifndef KIRV_XML_POOL
#define KIRV_XML_POOL 1
#endif

namespace opc {
namespace {

#if KIRV_XML_POOL

// Size classes of eight steps per power of two (64, 72, ..., 120, 128, 144, ...): pugixml's
// pages are a little over 32 KiB, which a power-of-two class would double.
constexpr int kSteps = 8;
constexpr int kMinShift = 6;  // 64 bytes
constexpr int kClasses = (31 - kMinShift) * kSteps;
constexpr size_t kMaxCached = 32u << 20;  // bytes kept in the cache at most
constexpr size_t kHeader = alignof(std::max_align_t);

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  FreeBlock* free[kClasses] = {};
  size_t cached = 0;
};

Pool& ThePool() {
  static Pool* pool = new Pool();  // never destroyed: documents may outlive static destruction
  return *pool;
}

size_t ClassSize(int c) {
  const int shift = kMinShift + c / kSteps;
  return static_cast<size_t>(kSteps + c % kSteps) << (shift - 3);
}

// The smallest class that holds `size`.
int ClassOf(size_t size) {
  if (size <= (size_t{1} << kMinShift)) return 0;
  const int shift = static_cast<int>(std::bit_width(size - 1)) - 1;  // 2^shift < size
  const size_t step = size_t{1} << (shift - 3);
  const auto steps = static_cast<int>((size + step - 1) / step);  // 9..16
  return (shift - kMinShift) * kSteps + steps - kSteps;
}

void* Allocate(size_t size) {
  const int c = ClassOf(size + kHeader);
  if (c >= kClasses) return nullptr;
  const size_t bytes = ClassSize(c);
  Pool& pool = ThePool();
  unsigned char* block = nullptr;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (FreeBlock* head = pool.free[c]) {
      pool.free[c] = head->next;
      pool.cached -= bytes;
      block = reinterpret_cast<unsigned char*>(head);
    }
  }
  if (block == nullptr) {
    block = static_cast<unsigned char*>(std::malloc(bytes));
    if (block == nullptr) return nullptr;
  }
  *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(c);
  return block + kHeader;
}

void Deallocate(void* p) {
  if (p == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  const int c = static_cast<int>(*reinterpret_cast<uint32_t*>(block));
  const size_t bytes = ClassSize(c);
  Pool& pool = ThePool();
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.cached + bytes <= kMaxCached) {
      auto* head = reinterpret_cast<FreeBlock*>(block);
      head->next = pool.free[c];
      pool.free[c] = head;
      pool.cached += bytes;
      return;
    }
  }
  std::free(block);
}

// Installed before main, before any document exists.
const bool kInstalled = [] {
  pugi::set_memory_management_functions(Allocate, Deallocate);
  return true;
}();

#endif

}  // namespace

// Referenced by the package reader so that this file, and its installer, is always linked.
bool XmlMemoryPoolInstalled() {
#if KIRV_XML_POOL
  return kInstalled;
#else
  return false;
#endif
}

}  // namespace opc
