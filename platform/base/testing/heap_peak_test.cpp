#include "platform/base/testing/heap_peak.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace base::testing {
namespace {

constexpr uint64_t kMiB = 1 << 20;

// The optimiser may drop an allocation nobody looks at; one seen here is kept.
void* volatile seen = nullptr;

// What was taken and given back while the probe ran still counts at its most, by whichever
// allocator and thread took it.
TEST(HeapPeak, CountsTheMostHeldByEveryAllocatorAndThread) {
  struct Case {
    const char* name;
    void (*work)();
  };
  const Case cases[] = {
      {"operator new", [] { std::vector<char> block(8 * kMiB, 'x'); }},
      {"the C library's own allocation",
       [] {
         const std::string text(8 * kMiB, 'x');
         seen = ::strdup(text.c_str());
         std::free(seen);
       }},
      {"realloc grown",
       [] {
         void* block = std::malloc(16);
         seen = block;
         block = std::realloc(block, 16 * kMiB);
         seen = block;
         std::free(block);
       }},
      {"another thread",
       [] { std::thread([] { std::vector<char> block(8 * kMiB, 'x'); }).join(); }},
  };
  for (const Case& c : cases) {
    HeapPeak probe;
    c.work();
    EXPECT_GE(probe.Held(), 8 * kMiB) << c.name;
    EXPECT_LT(probe.Held(), 40 * kMiB) << c.name;
  }
}

TEST(HeapPeak, WhatWasHeldBeforeTheProbeDoesNotCount) {
  auto before = std::make_unique<std::vector<char>>(32 * kMiB, 'x');
  HeapPeak probe;
  before.reset();
  std::vector<char> small(kMiB, 'x');
  EXPECT_LT(probe.Held(), 4 * kMiB);
}

}  // namespace
}  // namespace base::testing
