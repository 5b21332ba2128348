#include "frame/web_box.h"

void NavigateWebBox(int, const std::string&) {}
