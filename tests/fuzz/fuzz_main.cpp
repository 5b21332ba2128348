// The libFuzzer entry of one target; MJ_FUZZ_ENTRY names it (fuzz/targets.h).
#include "fuzz/targets.h"

// The empty input first, outside the time limit of an input: what a target makes once (the
// application, recorded hands) is then made before the first timed input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const uint8_t none = 0;
  fuzztarget::MJ_FUZZ_ENTRY(&none, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzztarget::MJ_FUZZ_ENTRY(data, size);
}
