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
         std::free(::strdup(text.c_str()));
       }},
      {"realloc grown",
       [] {
         void* block = std::malloc(16);
         block = std::realloc(block, 16 * kMiB);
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
