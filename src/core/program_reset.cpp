/*
 * Resets the platform first and then every global; the keeping variant passes its window rank on
 * to the platform reset.
 */
#include "core/program_reset.h"

#include "core/globals.h"
#include "platform/program_reset.h"

void ResetProgram() {
  platform::ResetPlatform();
  ResetGlobals();
}

void ResetProgramKeeping(int keepFrom) {
  platform::ResetPlatform(keepFrom);
  ResetGlobals();
}
