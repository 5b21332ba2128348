/*
 * Takes the report fee at most once per seat and hand, recording each charge in
 * g_report_fee_taken.
 */
#include "table/report_fee.h"

#include "core/globals.h"

bool TakeReportFee(int r) {
  if (r < 0 || r > 3 || g_report_fee_taken[size_t(r)]) return false;
  auto& d = Detail[size_t(r)];
  if (d.ucoin < g_report_fee) return false;
  d.ucoin -= g_report_fee;
  g_report_fee_taken[size_t(r)] = kTrue;
  return true;
}

int SettleReportFee() {
  int charged = -1;
  if (g_reported && TakeReportFee(g_reporter)) charged = g_reporter;
  // Cleared whether or not a fee was taken.
  g_reported = kFalse;
  g_reporter = -1;
  return charged;
}

void ClearReportFees() { g_report_fee_taken = {}; }
