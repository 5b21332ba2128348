#include "platform/window_registry.h"

#include <algorithm>

namespace platform {

namespace {
struct Entry {
  const void* key;
  std::string name;
  int rank;
  uint64_t order;
  std::function<void()> unload;
};
struct Registry {
  std::vector<Entry> entries;
  uint64_t next = 0;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

void RegisterLoadedWindow(const void* key, const std::string& name, int rank, std::function<void()> unload) {
  ForgetLoadedWindow(key);
  R().entries.push_back({key, name, rank, R().next++, std::move(unload)});
}

void ForgetLoadedWindow(const void* key) {
  auto& v = R().entries;
  v.erase(std::remove_if(v.begin(), v.end(), [key](const Entry& e) { return e.key == key; }), v.end());
}

std::vector<std::string> LoadedWindows() {
  auto v = R().entries;
  std::stable_sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
  });
  std::vector<std::string> names;
  for (const auto& e : v) names.push_back(e.name);
  return names;
}

void UnloadWindows(int below) {
  // One at a time from a fresh look: an unload may load or unload other windows.
  for (int guard = 0; guard < 10000; ++guard) {
    const Entry* first = nullptr;
    for (const auto& e : R().entries)
      if (e.rank < below && (!first || e.rank < first->rank || (e.rank == first->rank && e.order < first->order)))
        first = &e;
    if (!first) return;
    const void* key = first->key;
    auto unload = first->unload;
    unload();
    // A window whose unload waits for its own event to return is off the list all the same.
    ForgetLoadedWindow(key);
  }
}

}  // namespace platform
