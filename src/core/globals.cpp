#include "core/globals.h"

void ResetGlobals() {
  ResetStateShared();
}
