// Small helpers over the tile pool for the hand-play code: every picture index is checked before
// it reaches a control, so a slot without a picture (-1) or a bad index changes nothing.
#pragma once
#include <string>

#include "core/tiles.h"
#include "platform/controls.h"
#include "table/main_form.h"
#include "table/tile_pool.h"

namespace pool {

inline platform::Image* Pic(int image) { return IsTileImage(image) ? &MainForm().MJ_Image[image] : nullptr; }
inline void Move(int image, double left, double top) {
  if (auto* p = Pic(image)) p->Move(left, top);
}
inline void Move(int image, double left, double top, double w, double h) {
  if (auto* p = Pic(image)) p->Move(left, top, w, h);
}
inline void Size(int image, double w, double h) {
  if (auto* p = Pic(image)) p->Move(p->Left(), p->Top(), w, h);
}
inline void Front(int image) {
  if (auto* p = Pic(image)) p->ZOrder(0);
}
inline void Back(int image) {
  if (auto* p = Pic(image)) p->ZOrder(1);
}
inline void Show(int image, bool on) {
  if (auto* p = Pic(image)) p->SetVisible(on);
}
inline double Left(int image) { return IsTileImage(image) ? MainForm().MJ_Image[image].Left() : 0; }
inline double Top(int image) { return IsTileImage(image) ? MainForm().MJ_Image[image].Top() : 0; }

// Slot k (0-17) of a hand exists.
inline bool InHand(int k) { return k >= 0 && k < kHandSlots; }

}  // namespace pool
