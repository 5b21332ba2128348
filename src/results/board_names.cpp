#include "results/board_names.h"

namespace {
constexpr const char* kEllipsis = "…";

bool Fits(const std::string& text, const platform::Font& f, double width) {
  double w = 0, h = 0;
  platform::MeasureText(text, f, w, h);
  return w <= width;
}

// The byte count of the first `chars` UTF-8 characters: a character is a lead byte with the
// continuation bytes (10xxxxxx) after it.
size_t PrefixBytes(const std::string& s, size_t chars) {
  size_t i = 0;
  for (size_t n = 0; n < chars && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}
}  // namespace

std::string NameToFit(const std::string& name, const platform::Font& f, double width) {
  if (Fits(name, f, width)) return name;
  size_t chars = 0;
  while (PrefixBytes(name, chars + 1) > PrefixBytes(name, chars) &&
         Fits(name.substr(0, PrefixBytes(name, chars + 1)) + kEllipsis, f, width))
    ++chars;
  return name.substr(0, PrefixBytes(name, chars)) + kEllipsis;
}

void ShowBoardName(platform::Label& label, const std::string& name) {
  label.SetCaption(NameToFit(name, label.GetFont(), label.Width()));
}
