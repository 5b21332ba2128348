// Seat names in the name labels of the result boards (score, Hero). The labels keep their
// design box, which holds about three characters: a longer name would be cut in the middle of a
// letter at both ends (the label centres it) or wrap out of sight.
#pragma once
#include <string>

#include "platform/controls.h"

// The name as it fits a line `width` pixels wide in font `f`: whole when it fits, otherwise the
// most whole characters that fit with "…" after them (only "…" when not even one does). A
// character is never cut: the name is UTF-8, and a GBK name decoded to it keeps each of its
// Chinese characters as one.
std::string NameToFit(const std::string& name, const platform::Font& f, double width);

// Shows the name in a board's name label, fitted to the label's width and font.
void ShowBoardName(platform::Label& label, const std::string& name);
