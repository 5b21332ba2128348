// The table window's painted frame and title bar.
#pragma once

// Paints the window's frame around the table surface (used when the screen is larger than the
// table): frame colour and the caption in the title strip.
void DrawFormSkin();
