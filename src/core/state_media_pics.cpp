/*
 * Defines the ten picture-number tables declared in state_media_pics.h, which start empty, and
 * lets ResetStateMediaPics empty them again.
 */
#include "core/state_media_pics.h"

std::array<std::string, 20> g_annu_pics;
std::array<std::string, 3> g_logo_pics;
std::array<std::string, 180> g_face_ids;
std::array<std::string, 18> g_op_pics;
std::array<std::string, 16> g_dice_pics;
std::array<std::array<std::string, 9>, 4> g_word_ids;
std::array<std::string, 20> g_avatar_pics;
std::array<std::string, 12> g_dialog_pics;
std::array<std::string, 4> g_compass_pics;
std::array<std::string, 6> g_smalldice_pics;

void ResetStateMediaPics() {
  // Assigning {} value-initialises the whole array, so every entry becomes an empty string.
  g_annu_pics = {};
  g_logo_pics = {};
  g_face_ids = {};
  g_op_pics = {};
  g_dice_pics = {};
  // The nested array empties too: all 36 strings of its four rows of nine.
  g_word_ids = {};
  g_avatar_pics = {};
  g_dialog_pics = {};
  g_compass_pics = {};
  g_smalldice_pics = {};
}
