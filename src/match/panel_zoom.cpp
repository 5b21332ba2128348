/*
 * Zooms a panel into view in ten steps, growing it from a tenth of its size to full size while
 * sliding it from the start point to its final place. Before each step it pumps events for at
 * least 20 ms. A set quit flag hides the panel and stops.
 */
#include "core/globals.h"
#include "match/match_panels_ui.h"
#include "platform/clock.h"
#include "platform/controls.h"

void ZoomShowPanel(platform::PictureBox& panel, double width, double height, double finalLeft, double finalTop,
                   double startLeft, double startTop) {
  static constexpr double kFactors[10] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
  panel.SetVisible(false);
  panel.ZOrder(0);
  panel.Move(startLeft, startTop, kFactors[0] * width, kFactors[0] * height);
  // A tenth of the distance per step; from left 0 to 100, dx is 10 and step i goes to (i + 1) *
  // 10.
  const double dx = (finalLeft - startLeft) / 10, dy = (finalTop - startTop) / 10;
  for (int i = 0; i < 10; ++i) {
    // Each step at least 20 ms after the last; events (the master tick among them) run meanwhile.
    const uint32_t t0 = platform::TickCount();
    while (platform::TickCount() - t0 < 20) {
      platform::DoEvents();
      if (g_quit_flg) {
        panel.SetVisible(false);
        return;
      }
    }
    panel.Cls();
    panel.SetWidth(kFactors[i] * width);
    panel.SetHeight(kFactors[i] * height);
    // The last step is placed exactly at the final position, so summed fractions cannot leave it
    // short.
    if (i == 9) panel.Move(finalLeft, finalTop);
    else panel.Move(startLeft + (i + 1) * dx, startTop + (i + 1) * dy);
    if (g_quit_flg) {
      panel.SetVisible(false);
      return;
    }
    platform::DoEvents();
    panel.SetVisible(true);
  }
}
