// Picture-number tables: each entry is the decimal text of a numbered picture, so that code
// indexes a table instead of computing numbers. InitResIds fills them once at start-up.
#pragma once
#include <array>
#include <string>

extern std::array<std::string, 20> g_annu_pics;       // table button bar: (normal, hover) x 10
extern std::array<std::string, 3> g_logo_pics;        // logo, demotion, promotion marks
extern std::array<std::string, 180> g_face_ids;       // tile faces by face index
extern std::array<std::string, 18> g_op_pics;         // claim buttons: grey 3i, lit 3i+1, red 3i+2
extern std::array<std::string, 16> g_dice_pics;       // die faces 1-6, then ten rolling frames
extern std::array<std::array<std::string, 9>, 4> g_word_ids;  // claim words [direction][word]
extern std::array<std::string, 20> g_avatar_pics;     // ten male, then ten female portraits
extern std::array<std::string, 12> g_dialog_pics;     // dialog buttons
extern std::array<std::string, 4> g_compass_pics;     // compass per own seat index
extern std::array<std::string, 6> g_smalldice_pics;   // small die faces 1-6

// Empties every table (start state, before InitResIds).
void ResetStateMediaPics();
