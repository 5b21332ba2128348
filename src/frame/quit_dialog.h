// The quit dialog frmExit: the question, a warning line chosen by the opener, confirm and
// cancel. Confirming leaves the table and steps back to the lobby; the client stays alive,
// minimised, for the lobby's next table.
#pragma once

// Who opens the dialog: the warning lines differ.
enum class QuitOpener { Bar, TableEsc, BackgroundEsc };
// Sets the warning lines for the opener (the dialog is loaded if it is not).
void SetQuitWarning(QuitOpener opener);

// The dialog's buttons.
void pbCloseMe_Click();
void pbCancel_Click();
