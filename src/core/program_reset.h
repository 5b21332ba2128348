// The one reset of the whole program, for tests: what the platform holds (windows, controls made
// at run time, devices, the lobby link, overrides, the virtual clock), then every global.
#pragma once

void ResetProgram();
