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
// The resource path of a numbered picture; empty for another type (type names compare without
// regard to case, and "GIF" is the only type there is) or a number that names none.
std::string GifPath(ResId id, const std::string& type) {
  std::string upper;
  for (char c : type) upper += char(std::toupper(static_cast<unsigned char>(c)));
  if (upper != "GIF" || id.number < 0) return "";
  return ":/gif/" + std::to_string(id.number);
}
}  // namespace

std::vector<uint8_t> GetResBytes(ResId id, const std::string& type) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadResource(GifPath(id, type), bytes)) bytes.clear();
  return bytes;
}

platform::Picture GetResPic(ResId id, const std::string& type) { return platform::ResourcePicture(GifPath(id, type)); }

platform::Picture GetWindowPic(const std::string& name) { return platform::ResourcePicture(":/win/" + name); }

platform::Picture GetWinPic(const std::string& name) { return GetWindowPic(name); }

}  // namespace media
