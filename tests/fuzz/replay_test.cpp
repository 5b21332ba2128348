// Every kept input of every fuzz target (its corpus folder: seeds and the reproducers of fixed
// findings, and the fixture folders it was seeded from) through the target's own entry, so that a
// finding that comes back fails the plain and the sanitizer build alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  int (*entry)(const uint8_t*, size_t);
  std::vector<std::string> extraFolders;  // relative to the source tree
};

const std::vector<Target>& Targets() {
  static const std::vector<Target> t = {
      {"frames", fuzztarget::Frames, {}},
      {"ini", fuzztarget::Ini, {}},
      {"wav", fuzztarget::Wav, {}},
      {"command_line", fuzztarget::CommandLine, {}},
      {"lobby_records", fuzztarget::LobbyRecords, {}},
      {"gif", fuzztarget::Gif, {"tests/media/gif_fixtures"}},
      {"match_config", fuzztarget::MatchConfig, {"tests/match/config_fixtures"}},
      {"goods_xml", fuzztarget::GoodsXml, {"tests/rewards/catalogues"}},
      {"goods_pic", fuzztarget::GoodsPic, {"tests/media/gif_fixtures"}},
      {"socks5_reply", fuzztarget::Socks5Reply, {}},
      {"hand_archive", fuzztarget::HandArchive, {}},
  };
  return t;
}

std::vector<fs::path> Inputs(const Target& t) {
  std::vector<std::string> folders{std::string("tests/fuzz/corpus/") + t.name};
  folders.insert(folders.end(), t.extraFolders.begin(), t.extraFolders.end());
  std::vector<fs::path> out;
  for (const auto& f : folders) {
    const fs::path dir = fs::path(MJ_SOURCE_DIR) / f;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

class KeptInputs : public ::testing::TestWithParam<Target> {};

TEST_P(KeptInputs, RunCleanThroughTheTarget) {
  const auto inputs = Inputs(GetParam());
  ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << GetParam().name;
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A finding aborts (and the sanitizers report); the name of the input is printed first.
    std::fprintf(stderr, "replaying %s\n", path.string().c_str());
    EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
  }
}

// The frame target's own mutation keeps the stream's shape: the two leading bytes, the command
// bytes, whole frames after them with the bytes past the last whole frame at the end, and the
// room it is given (three frames, or room for five).
TEST(FrameMutation, KeepsTheLeadingBytesWholeFramesAndTheRoom) {
  constexpr size_t kFrame = 272, kTail = 7;
  for (const size_t roomFrames : {3, 5}) {
    size_t size = 2 + 3 * kFrame + kTail;
    std::vector<uint8_t> data(2 + roomFrames * kFrame + kTail);
    for (size_t i = 0; i < size; ++i) data[i] = uint8_t(i * 7);
    for (size_t f = 0; f < 3; ++f) data[2 + f * kFrame + 3] = uint8_t(10 + f);
    const std::vector<uint8_t> tail(data.begin() + long(size - kTail), data.begin() + long(size));
    for (unsigned seed = 1; seed <= 5000; ++seed) {
      size =
          fuzztarget::MutateFrames(data.data(), size, data.size(), seed, [](uint8_t*, size_t n, size_t) { return n; });
      ASSERT_LE(size, data.size());
      ASSERT_GE(size, 2 + kFrame + kTail);
      ASSERT_EQ((size - 2) % kFrame, kTail) << "seed " << seed;
      ASSERT_EQ(data[0], 0);
      ASSERT_EQ(data[1], 7);
      ASSERT_TRUE(std::equal(tail.begin(), tail.end(), data.begin() + long(size - kTail)));
      for (size_t f = 0; f < (size - 2) / kFrame; ++f) ASSERT_GE(data[2 + f * kFrame + 3], 10);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& i) { return std::string(i.param.name); });

}  // namespace
