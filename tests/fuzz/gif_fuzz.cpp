// Fuzz target for the GIF engine: any bytes, through everything the player does with a file.
#include "fuzz/fuzz_app.h"
#include "fuzz/targets.h"
#include "media/gif_exercise.h"

namespace fuzztarget {

int Gif(const uint8_t* data, size_t size) {
  FUZZ_CHECK(giftest::ExerciseGif(data, size), "a re-encoded frame does not read back as itself");
  return 0;
}

}  // namespace fuzztarget
