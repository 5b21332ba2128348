// The two web boxes of the table window: WebBrowser1, the advertising page of the login reply
// over the picture Bird, and WebBrowser2, the same address & ".gamead" under the seat-change
// picture while the server changes the seats. A page that fails hides its box: box 1 for the
// rest of the run, box 2 until the next seat change. Only http and https addresses in printable
// ASCII are opened; anything else leaves both boxes as they are.
#pragma once
#include <string>

// The login reply's address (not empty): remembered for box 2, opened in box 1, box 1 shown.
void OpenAdvertisingBox(const std::string& url);
// The seat-change display: box 2 placed under the seat-change picture, navigated to g_web_url2,
// brought to the front and shown.
void ShowSeatChangeWebBox();
// The boxes' browser events (start-up).
void InstallWebBoxEvents();
