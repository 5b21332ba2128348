/*
 * One shared hook set, created on the first call.
 */
#include "results/results_hooks.h"

ResultsHookSet& ResultsHooks() {
  static ResultsHookSet hooks;
  return hooks;
}
