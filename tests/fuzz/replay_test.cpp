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

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& i) { return std::string(i.param.name); });

}  // namespace
