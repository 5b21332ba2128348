/*
 * Puts every subsystem's globals back to their start values, one subsystem list after another.
 */
#include "core/globals.h"

void ResetGlobals() {
  ResetStateShared();
  ResetStateConnection();
  ResetStateMedia();
  ResetStateTable();
  ResetStatePlay();
  ResetStateResults();
  ResetStateFrame();
  ResetStateRewards();
  ResetStateMatch();
  ResetStateWatch();
}
