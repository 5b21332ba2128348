// The rules window frmrule: the whole of rule.ini from the program folder, read once at the
// window's first load as plain GBK text, and a close picture. The window drags by its body.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bar's rules button: loads the window when needed, then hides it when it shows, else shows
// it over the table window.
void ToggleRules();
// Hides the window when it is loaded (hide button, F1, a click away, the table reset).
void HideRules();

// The text of a rules file: its bytes as GBK (bytes GBK lacks become replacement characters);
// empty for a file that is missing, unreadable, not a plain file or over 1 MiB.
std::string ReadRulesText(const std::string& path);
