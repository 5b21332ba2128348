#include "play/wall_take.h"

#include "core/globals.h"
#include "core/tiles.h"

void TailStep() {
  g_wall_tail =
      g_wall_tail % 2 == 0 ? int16_t((g_wall_tail + 1) % kTilePool) : int16_t((g_wall_tail + 105) % kTilePool);
}

int16_t TakeFromHead() {
  if (g_wall_tail == g_wall_head) TailStep();
  const int16_t taken = g_wall_head;
  g_wall_head = int16_t((g_wall_head + 1) % kTilePool);
  // The tail has taken this stack's upper tile already: the head jumps to its lower tile.
  if (g_wall_head + 1 == g_wall_tail && g_wall_tail % 2 == 1) g_wall_head = g_wall_tail;
  return taken;
}

int16_t TakeFromTail() {
  if (g_wall_tail == g_wall_head) g_wall_head = int16_t((g_wall_head + 1) % kTilePool);
  const int16_t taken = g_wall_tail;
  TailStep();
  // The head has taken this stack's upper tile already: the tail jumps to its lower tile. Only
  // after a step back to an upper tile: from this stack's lower tile the head's next stack is
  // still whole, and jumping onto it would hand its upper tile out twice.
  if (g_wall_tail % 2 == 0 && g_wall_tail + 1 == g_wall_head) g_wall_tail = g_wall_head;
  return taken;
}
