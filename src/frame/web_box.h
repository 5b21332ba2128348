// The two web boxes of the table window (1 the advertising page, 2 the page shown between
// hands).
#pragma once
#include <string>

void NavigateWebBox(int box, const std::string& url);
