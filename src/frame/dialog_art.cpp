#include "frame/dialog_art.h"

#include <cstdint>
#include <vector>

#include "platform/resources.h"

platform::Picture DialogPicture(const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadResource(":/win/" + name, bytes)) return platform::Picture();
  return platform::Picture::FromBytes(bytes);
}
