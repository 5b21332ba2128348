// The wall ring's layout by banker. The banker at relative seat 0 or 2 gives the bottom and top
// walls 14 stacks (images 0-27, 28-53, 54-81, 82-107 for bottom, left, top, right); at 1 or 3 the
// left and right walls have them (0-25, 26-53, 54-79, 80-107). With no banker no wall is laid.
#pragma once

enum class WallLayout { kNone, kBankerEven, kBankerOdd };

// From the banker flags of custom(): seat 0 or 2 is tested first.
WallLayout WallLayoutOf();
// Stacks of side 0 bottom, 1 left, 2 top, 3 right in a layout (kNone counts as the odd layout).
int WallStacks(WallLayout layout, int side);
// Index of the upper tile of a side's first stack.
int WallFirst(WallLayout layout, int side);
