/*
 * Checks the picture against the pool size and the face against the face count, logging and
 * leaving on a miss; otherwise the picture is hidden, given the face's GIF through g_face_ids and
 * shown again.
 */
#include "table/tile_pool.h"

#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "platform/log.h"
#include "table/main_form.h"

bool IsTileImage(int image) { return image >= 0 && image < kTilePool; }

void ShowTileImage(int image, int face) {
  if (!IsTileImage(image) || face < 0 || face >= kFaceCount) {
    platform::LogWarning("mj.table", "no tile face " + std::to_string(face) + " on picture " + std::to_string(image));
    return;
  }
  auto& pic = MainForm().MJ_Image[image];
  pic.SetVisible(false);
  media::LoadResPic(g_face_ids[size_t(face)], "GIF", pic);
  pic.SetVisible(true);
}
