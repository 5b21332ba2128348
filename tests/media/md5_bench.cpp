// md5_bench [FILE]: times Md5File against md5sum on the same file (a 256 MiB file of its own,
// made in the temp folder and removed afterwards, when no file is named) and prints the ratio
// md5sum time / our time. Both run on a warm page cache; each takes its best of three runs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "media/md5.h"

namespace {

double Seconds(const std::chrono::steady_clock::time_point& t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string Md5sum(const std::string& path) {
  std::FILE* p = popen(("md5sum '" + path + "'").c_str(), "r");
  char out[33] = {};
  if (p) {
    if (std::fread(out, 1, 32, p) != 32) out[0] = 0;
    pclose(p);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool own = argc < 2;
  if (own) {
    path = (std::filesystem::temp_directory_path() / "md5_bench.bin").string();
    std::ofstream f(path, std::ios::binary);
    std::mt19937 gen(1);
    std::vector<uint32_t> chunk(1 << 18);
    for (int i = 0; i < 256; ++i) {
      for (auto& w : chunk) w = gen();
      f.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size() * 4));
    }
  } else {
    path = argv[1];
  }

  std::string ref, ours;
  double best_ref = 1e9, best_ours = 1e9;
  Md5sum(path);  // warms the page cache
  for (int run = 0; run < 3; ++run) {
    auto t0 = std::chrono::steady_clock::now();
    ref = Md5sum(path);
    best_ref = std::min(best_ref, Seconds(t0));
    t0 = std::chrono::steady_clock::now();
    ours = Md5File(path);
    best_ours = std::min(best_ours, Seconds(t0));
  }
  const auto size = std::filesystem::file_size(path);
  if (own) std::filesystem::remove(path);

  std::printf("file      %s (%.1f MiB)\n", path.c_str(), double(size) / (1 << 20));
  std::printf("md5sum    %s  %.3f s\n", ref.c_str(), best_ref);
  std::printf("Md5File   %s  %.3f s\n", ours.c_str(), best_ours);
  std::printf("ratio     %.2f (md5sum time / Md5File time)\n", best_ref / best_ours);
  if (ref != ours) {
    std::printf("DIGESTS DIFFER\n");
    return 1;
  }
  return 0;
}
