// The cheating report: the report button on the table opens the confirmation Frmimpeach with the
// fee (or the news that the player cannot pay it); confirming sends the report, command 66.
#pragma once
#include <string>

#include "platform/controls.h"

struct ImpeachWindow {
  platform::Form form;
  platform::Label Lbl_imp{&form};    // the message
  platform::Image pbCloseMe{&form};  // confirm
  platform::Image pbCancel{&form};
  ImpeachWindow();
};
ImpeachWindow& Frmimpeach();
bool FrmimpeachLoaded();
void UnloadFrmimpeach();

// The report button: shows the confirmation with its text rebuilt, or hides it when it shows.
void cmdImpeach_Click();
// The confirmation's buttons: confirm sends the report when the player can pay; both unload it.
void Frmimpeach_pbCloseMe_Click();
void Frmimpeach_pbCancel_Click();
// A click on the table surface and the F1 key hide the confirmation.
void HideReportDialog();

// The confirmation's text for a fee, for a player who can pay it and for one who cannot.
std::string ReportText(bool canPay, double fee);
