// The one reset of the whole program, for tests: what the platform holds (windows, controls made
// at run time, devices, the lobby link, overrides, the virtual clock), then every global.
#pragma once

void ResetProgram();

// The same, but the windows of rank `keepFrom` and above (core/window_order.h) stay loaded as
// they are, for a test that keeps a laid-out window and checks it is back itself.
void ResetProgramKeeping(int keepFrom);
