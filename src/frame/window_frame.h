// The table window's own frame and title bar: the frame painted from the nine-piece skin, the
// icon, caption, drag strip and the minimise and close buttons; the window's resize handling.
// The window has no system frame: on a screen larger than the table it is 1040 x 796 with an
// 8-pixel border and a 20-pixel title strip around the 1024 x 768 table surface.
#pragma once

// Paints the frame from Skin onto the window and places the title strip's controls (start-up,
// once for each screen dimension in which the window is framed).
void DrawFormSkin();

// Title buttons (only element 0 acts).
void Imgclose_Click(int index);
void ImgMin_Click(int index);
void Imgclose_MouseMove(int index);
void ImgMin_MouseMove(int index);
void Imgclose_MouseDown(int index);
void ImgMin_MouseDown(int index);
void Imgclose_MouseUp(int index);
void ImgMin_MouseUp(int index);
// Both title buttons back to their normal look when either shows another one.
void TitleButtonsNormal();

// The drag strip: a left press moves the window, and the visible speech bubbles with it.
void LbMove_MouseDown(int button);
void LbMove_MouseMove();
void Form_MouseMove();
// Minimised: every bubble hidden. Otherwise: the window to the front, hide-and-autoplay ended,
// the timeout count cleared, and after the first hand the bubbles reset.
void Form_Resize();

// Connects the title bar's controls and the window's own events to the handlers above.
void InstallWindowFrameEvents();
