// The exchange-record panel: what the three-tile exchange of this hand took and gave, opened and
// closed by the info picture on the table. The exchange result fills it; this shows and hides it.
#pragma once

void Image_xinxi_Click();  // toggles the panel
void Image7_Click();       // closes it
