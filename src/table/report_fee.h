// The fee of a cheating report. The server tells the clients to charge it (the report notice's
// sub-code 11), and the settlement charges a filed report too; in the normal flow the server
// sends both for one report. So the fee is taken once per hand and seat: whichever comes first
// takes it, the other finds it taken. The hand's set-up (the offer, the table set-up) clears the
// record.
#pragma once

// Takes the report fee from seat r's coins (relative seat 0-3) unless it was taken this hand or
// the coins are below the fee. True when it was taken now: the caller shows the seat's coins.
bool TakeReportFee(int r);
// The settlement's part: a filed report's fee taken from the reporter (once, as above), then
// the report forgotten. The seat whose fee was taken now, else -1.
int SettleReportFee();
// Forgets which seats have paid (a new hand).
void ClearReportFees();
