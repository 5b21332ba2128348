#include "core/globals.h"

void ResetGlobals() {
  ResetStateShared();
  ResetStateTable();
  ResetStateMediaPics();
  ResetStateConnection();
  ResetStateMedia();
  ResetStateSeating();
  ResetStatePlay();
  ResetStateFrame();
  ResetStateResults();
}
