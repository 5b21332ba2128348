// Thousands of damaged GIF files, made from real ones by a fixed-seed mutator, through
// everything the player does with a file. Under the sanitizer build this shows any read or
// write outside a buffer; here it shows that every re-encoded frame reads back as itself.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gif_bytes.h"
#include "gif_exercise.h"
#include "platform/resources.h"
#include "temp_dir.h"

namespace {

std::vector<std::vector<uint8_t>> Seeds() {
  std::vector<std::vector<uint8_t>> seeds;
  for (const char* name : {"disposals", "local_tables", "interlaced", "offsets"})
    seeds.push_back(ReadBytes(std::string(MJ_GIF_FIXTURES) + "/" + name + ".gif"));
  for (int id : {668, 672, 685}) {
    std::vector<uint8_t> b;
    if (platform::ReadResource(":/gif/" + std::to_string(id), b)) seeds.push_back(b);
  }
  seeds.push_back(giftest::GifBytes(9, 9, 1).Loop(2).Control(3, 4, 2).Image(1, 2, 3, 4, 1, 2).End().bytes());
  return seeds;
}

void Mutate(std::vector<uint8_t>& b, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
  const int edits = 1 + int(rng() % 4);
  for (int e = 0; e < edits && !b.empty(); ++e) {
    switch (rng() % 7) {
      case 0: b[pick(b.size())] = uint8_t(rng()); break;
      case 1: b[pick(b.size())] ^= uint8_t(1u << (rng() % 8)); break;
      case 2: b.resize(pick(b.size()) + 1); break;  // cut anywhere
      case 3: {                                     // a 16-bit field set to an edge value
        const size_t at = pick(b.size() - 1);
        const uint16_t v = (rng() % 3 == 0) ? 0 : (rng() % 2 ? 0xFFFF : uint16_t(rng()));
        b[at] = uint8_t(v);
        if (at + 1 < b.size()) b[at + 1] = uint8_t(v >> 8);
        break;
      }
      case 4: b.insert(b.begin() + long(pick(b.size())), size_t(1 + rng() % 8), uint8_t(rng())); break;
      case 5: {  // a block repeated
        const size_t at = pick(b.size()), n = std::min<size_t>(1 + rng() % 64, b.size() - at);
        std::vector<uint8_t> copy(b.begin() + long(at), b.begin() + long(at + n));
        b.insert(b.begin() + long(pick(b.size())), copy.begin(), copy.end());
        break;
      }
      default: b.erase(b.begin() + long(pick(b.size()))); break;
    }
  }
}

}  // namespace

TEST(GifMutants, DamagedFilesFailCleanlyOrKeepWhatWasRead) {
  const std::vector<std::vector<uint8_t>> seeds = Seeds();
  ASSERT_GE(seeds.size(), 8u);
  std::mt19937 rng(20261212);
  int loaded = 0;
  const int kMutants = 4000;
  for (int i = 0; i < kMutants; ++i) {
    std::vector<uint8_t> b = seeds[size_t(i) % seeds.size()];
    Mutate(b, rng);
    ASSERT_TRUE(giftest::ExerciseGif(b.data(), b.size())) << "mutant " << i << " re-encodes to a different frame";
    media::GifFrames g;
    loaded += g.Load(b) > 0;
  }
  // Most mutants still hold frames: the test reaches building and composing, not only the parse.
  EXPECT_GT(loaded, kMutants / 2);
}
