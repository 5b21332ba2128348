// Stand-ins of the table set-up for procedures that are not built yet.
#include "table/table_services.h"

#include "core/globals.h"

void ClearTable() {
  g_seat_names = {};
  g_last_image = g_blink_image = -1;
}

void BuildWalls() {}
