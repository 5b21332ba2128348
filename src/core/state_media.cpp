#include "core/state_media.h"

#include "core/types.h"

std::array<std::string, 7> g_sound_files;
std::string g_voice_dir;
int16_t g_music_flg;
int16_t g_sound_opt1;

void ResetStateMedia() {
  g_sound_files = {};
  g_voice_dir.clear();
  g_music_flg = kTrue;
  g_sound_opt1 = kTrue;
}
