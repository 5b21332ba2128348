#include "media/res_pic.h"

#include <cctype>
#include <vector>

#include "platform/resources.h"

namespace media {

ResId::ResId(const std::string& text) : number(-1) {
  // Blanks around the digits are tolerated, as a numeric conversion of the text would.
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b == e || e - b > 9) return;
  int n = 0;
  for (size_t i = b; i < e; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return;
    n = n * 10 + (text[i] - '0');
  }
  number = n;
}

namespace {
// Resource type names compare without regard to case; "GIF" is the only type there is.
bool IsGifType(const std::string& type) {
  std::string upper;
  for (char c : type) upper += char(std::toupper(static_cast<unsigned char>(c)));
  return upper == "GIF";
}
}  // namespace

std::vector<uint8_t> GetResBytes(ResId id, const std::string& type) {
  std::vector<uint8_t> bytes;
  if (!IsGifType(type) || id.number < 0) return bytes;
  if (!platform::ReadResource(":/gif/" + std::to_string(id.number), bytes)) bytes.clear();
  return bytes;
}

platform::Picture GetResPic(ResId id, const std::string& type) {
  if (!IsGifType(type) || id.number < 0) return platform::Picture();
  return platform::ResourcePicture(":/gif/" + std::to_string(id.number));
}

platform::Picture GetWindowPic(const std::string& name) { return platform::ResourcePicture(":/win/" + name); }

platform::Picture GetWinPic(const std::string& name) { return platform::ResourcePicture(":/win/" + name); }

}  // namespace media
