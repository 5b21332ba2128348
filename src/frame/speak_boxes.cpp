#include "frame/speak_boxes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/window_order.h"
#include "platform/window_registry.h"

namespace {
std::vector<std::unique_ptr<SpeakBoxWindow>>& Boxes() {
  static std::vector<std::unique_ptr<SpeakBoxWindow>> boxes;
  return boxes;
}

void Unload(const SpeakBoxWindow* box) {
  platform::ForgetLoadedWindow(box);
  auto& v = Boxes();
  v.erase(std::remove_if(v.begin(), v.end(), [box](const auto& b) { return b.get() == box; }), v.end());
}
}  // namespace

SpeakBoxWindow& LoadSpeakBox(int slot) {
  const std::string tag = "speak" + std::to_string(slot);
  for (auto& b : Boxes())
    if (b->Tag == tag) return *b;
  auto b = std::make_unique<SpeakBoxWindow>();
  b->Tag = tag;
  b->form.SetCaption("speakbox");
  const SpeakBoxWindow* box = b.get();
  platform::RegisterLoadedWindow(box, "speakbox", kRankSpeakBubbles, [box] { Unload(box); });
  Boxes().push_back(std::move(b));
  return *Boxes().back();
}

int SpeakBoxCount() { return int(Boxes().size()); }

void UnloadSpeakBoxes() {
  std::vector<const SpeakBoxWindow*> bubbles;
  for (const auto& b : Boxes())
    if (b->form.Caption() == "speakbox") bubbles.push_back(b.get());
  for (const auto* b : bubbles) Unload(b);
}
