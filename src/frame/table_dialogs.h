// The table's small dialogs, with the entry points the button bar, the key handlers and the
// table surface call: the sound settings, the rules window, the report confirmation, the player
// card, the exchange-record panel and the web boxes.
#pragma once
#include "frame/exchange_panel.h"
#include "frame/player_card.h"
#include "frame/report_dialog.h"
#include "frame/rules_window.h"
#include "frame/sound_settings.h"
#include "frame/web_box.h"

// Connects the table window's controls to the dialogs (start-up, after the table layout): the
// seat panels to the player card, the report button, the exchange-record toggle and its close
// spot, the web boxes' events.
void InstallDialogEvents();
