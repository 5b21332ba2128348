// The libFuzzer entry of one target; MJ_FUZZ_ENTRY names it (fuzz/targets.h).
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzztarget::MJ_FUZZ_ENTRY(data, size);
}
