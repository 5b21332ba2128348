// The table picture with a window that stands over it drawn in, as a player sees the two: the
// grab of one window holds nothing of another, so pictures of the table put them together.
#pragma once
#include "platform/controls.h"
#include "platform/picture.h"

// The table picture with window `top` drawn over it where it stands on the screen, at opacity
// `alpha` (0-255), cut to `outline` (the pixels with alpha) when that is not null.
platform::Picture WindowOver(const platform::Picture& table, const platform::Form& tableForm, const platform::Form& top,
                             const platform::Picture& outline, int alpha);
// A bubble's outline: the pixels that differ from its picture's top-left pixel, the colour cut
// away.
platform::Picture OutlineOf(const platform::Picture& pic);
