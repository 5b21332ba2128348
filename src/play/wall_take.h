// Taking tiles from the wall ring. The head (g_wall_head) gives the dealt and drawn tiles,
// forward through the ring: upper tile, lower tile, next stack. The tail (g_wall_tail) gives the
// kong replacements, backwards through the stacks, upper tile first. Where the two ends meet,
// each skips the picture the other has already handed out, so no picture is handed out twice.
#pragma once
#include <cstdint>

// The picture the next tile from the head takes; moves the head on.
int16_t TakeFromHead();
// The picture the next replacement takes; moves the tail on.
int16_t TakeFromTail();
// The tail's step: from an upper tile to the lower tile of its stack, from a lower tile to the
// upper tile of the stack before.
void TailStep();
