#include "frame/speak_boxes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<SpeakBoxWindow>>& Boxes() {
  static std::vector<std::unique_ptr<SpeakBoxWindow>> boxes;
  return boxes;
}
}  // namespace

SpeakBoxWindow& LoadSpeakBox(int slot) {
  const std::string tag = "speak" + std::to_string(slot);
  for (auto& b : Boxes())
    if (b->Tag == tag) return *b;
  auto b = std::make_unique<SpeakBoxWindow>();
  b->Tag = tag;
  b->form.SetCaption("speakbox");
  Boxes().push_back(std::move(b));
  return *Boxes().back();
}

int SpeakBoxCount() { return int(Boxes().size()); }

void UnloadSpeakBoxes() {
  auto& v = Boxes();
  v.erase(std::remove_if(v.begin(), v.end(), [](const auto& b) { return b->form.Caption() == "speakbox"; }), v.end());
}
