// Stand-ins of the table set-up for procedures that are not built yet.
#include "table/table_services.h"

