// Globals of pictures and sound (src/media). g_sound_flg, the sound switch every caller tests,
// is a shared flag (state_shared.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/state_list.h"
#include "core/types.h"

template <size_t N>
using PicIds = std::array<std::string, N>;
using WordIds = std::array<std::array<std::string, 9>, 4>;

// clang-format off: the table keeps its columns
#define MJ_STATE_MEDIA(X)                                                                           \
  /* Full paths of the six sound files, entries 1-6 (0 unused): 1 background tune, 2 discard, */    \
  /* 3 tile taken, 4 shuffle, 5 dice, 6 prompt.                                                 */  \
  X(PicIds<7>, g_sound_files, )                                                                     \
  X(std::string, g_voice_dir, )   /* folder of the per-player voice files, ending in a backslash */ \
  X(int16_t, g_music_flg, kTrue)  /* background-music option of the sound dialog */                 \
  X(int16_t, g_sound_opt1, kTrue) /* a further option of the sound dialog; nothing reads it */      \
                                                                                                    \
  /* Picture-number tables: each entry is the decimal text of a numbered picture, so that code */   \
  /* indexes a table instead of computing numbers. InitResIds fills them once at start-up.      */  \
  X(PicIds<20>, g_annu_pics, )     /* table button bar: (normal, hover) x 10 */                     \
  X(PicIds<3>, g_logo_pics, )      /* logo, demotion, promotion marks */                            \
  X(PicIds<180>, g_face_ids, )     /* tile faces by face index */                                   \
  X(PicIds<18>, g_op_pics, )       /* claim buttons: grey 3i, lit 3i+1, red 3i+2 */                 \
  X(PicIds<16>, g_dice_pics, )     /* die faces 1-6, then ten rolling frames */                     \
  X(WordIds, g_word_ids, )         /* claim words [direction][word] */                              \
  X(PicIds<20>, g_avatar_pics, )   /* ten male, then ten female portraits */                        \
  X(PicIds<12>, g_dialog_pics, )   /* dialog buttons */                                             \
  X(PicIds<4>, g_compass_pics, )   /* compass per own seat index */                                 \
  X(PicIds<6>, g_smalldice_pics, ) /* small die faces 1-6 */
// clang-format on

MJ_STATE_MEDIA(MJ_STATE_EXTERN)

void ResetStateMedia();
