/*
 * Hands every caller the same hook set, built on first use.
 */
#include "table/table_hooks.h"

TableHookSet& TableHooks() {
  static TableHookSet hooks;
  return hooks;
}
