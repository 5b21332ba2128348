// Fuzz target for the GIF engine: any bytes, through everything the player does with a file.
#include <cstdlib>

#include "media/gif_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!giftest::ExerciseGif(data, size)) abort();
  return 0;
}
