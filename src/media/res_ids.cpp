#include "core/globals.h"
#include "media/res_pic.h"

namespace media {

void InitResIds() {
  // At the reduced layout scale the bar uses the small set 381-398 from entry 2 on; the send
  // button (entries 0 and 1) has one size only.
  for (int i = 0; i < 20; ++i)
    g_annu_pics[i] = std::to_string(g_scale_x == 1.0 ? 101 + i : (i < 2 ? 101 + i : 379 + i));
  for (int i = 0; i < 3; ++i) g_logo_pics[i] = std::to_string(123 + i);
  for (int view = 0; view < 5; ++view)
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 1; rank <= 9; ++rank) {
        const int f = view * 36 + suit * 9 + rank - 1;
        g_face_ids[f] = std::to_string(201 + f);
      }
  for (int i = 0; i < 18; ++i) g_op_pics[i] = std::to_string(141 + i);
  for (int i = 0; i < 16; ++i) g_dice_pics[i] = std::to_string(161 + i);
  for (int dir = 0; dir < 4; ++dir)
    for (int word = 0; word < 9; ++word) g_word_ids[dir][word] = std::to_string(980 + 10 * dir + word);
  for (int i = 0; i < 20; ++i) g_avatar_pics[i] = std::to_string(i < 10 ? 191 + i : 391 + i);
  for (int i = 0; i < 11; ++i) g_dialog_pics[i] = std::to_string(130 + i);
  g_dialog_pics[11] = "690";
  for (int i = 0; i < 4; ++i) g_compass_pics[i] = std::to_string(126 + i);
  for (int i = 0; i < 6; ++i) g_smalldice_pics[i] = std::to_string(600 + i);
}

}  // namespace media
