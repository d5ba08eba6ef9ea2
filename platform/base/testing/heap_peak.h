// Tests only: the most the heap held while a piece of work ran, counted on every allocation and
// release of every thread and every loaded library (the grading controls too), so a bounded-cost
// test asserts memory the run really took, not a wall time. Link the executable with
// kirv_heap_peak: in the sanitizer build it counts through the sanitizer's allocation hooks,
// elsewhere through the executable's own malloc family in front of the C library's.
#pragma once

#include <cstdint>

namespace base::testing {

// Counts from its making: Held() is the most the heap held beyond what it held then.
class HeapPeak {
 public:
  HeapPeak();
  uint64_t Held() const;

 private:
  uint64_t baseline_;
};

// What every thread holds on the heap now, as counted by the probe.
uint64_t HeapHeldNow();

}  // namespace base::testing
