// The loaded windows of the program (the platform's collection of loaded forms). A window
// registers how it is unloaded when it loads and forgets that when it goes; shutdown and the
// program reset unload what is loaded, in the order of the windows' ranks. LazyWindow is the one
// way a window of the client is loaded: on first use, hidden.
#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

void RegisterLoadedWindow(const void* key, const std::string& name, int rank, std::function<void()> unload);
void ForgetLoadedWindow(const void* key);
// Unloads every loaded window of a rank below `below` (all of them by default), lowest rank
// first and, within a rank, in the order they were loaded.
void UnloadWindows(int below = INT_MAX);
// Names of the loaded windows in unload order.
std::vector<std::string> LoadedWindows();

// One window of type W (a struct whose member `form` is its platform::Form), loaded on first use.
// A window unloaded while one of its own events runs (a button of it that closes the table, say)
// goes once that event has returned; until then it stays what the accessor gives, so the rest of
// the event does not build a new one, and events that reach it meanwhile are dropped.
template <class W>
class LazyWindow {
 public:
  LazyWindow(std::string name, int rank) : name_(std::move(name)), rank_(rank) {}
  LazyWindow(const LazyWindow&) = delete;
  LazyWindow& operator=(const LazyWindow&) = delete;

  W& operator()() {
    if (!w_) {
      w_ = std::make_unique<W>();
      RegisterLoadedWindow(this, name_, rank_, [this] { Unload(); });
    }
    return *w_;
  }
  bool Loaded() const { return w_ != nullptr; }
  void Unload() {
    if (!w_ || w_->form.Unloading()) return;
    w_->form.UnloadAfterEvents([this] {
      ForgetLoadedWindow(this);
      w_.reset();
    });
  }

 private:
  std::string name_;
  int rank_;
  std::unique_ptr<W> w_;
};

}  // namespace platform
