// The frame target's mutation in place of libFuzzer's own (which it falls back to).
#include <cstddef>
#include <cstdint>

#include "fuzz/targets.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  return fuzztarget::MutateFrames(data, size, maxSize, seed, LLVMFuzzerMutate);
}
