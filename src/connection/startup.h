// Start-up and shutdown of the table client: the table window's load and unload.
#pragma once
#include <functional>

// The whole start-up: single instance, state, screen fit, sound and pictures, layout, command
// line, goods catalogue, login frame, connection, window shown, lobby messages heard.
void Form_Load();
// The window's size and place for the screen, its frame painted where it is framed, the table
// surface placed and the layout scale chosen (the first steps of Form_Load).
void ApplyScreenFit();
// The table window's displays as start-up lays them out before it reads the command line: the
// table, the match data and the prize area (its digits among them). Every display a server frame
// writes exists from here on, long before the connection opens.
void LayOutTableWindow();
// What start-up lays out once the window shows: the table's controls and the jade display.
void LayOutTableControls();
// The player's input and the hooks of the table window's parts into the layers above them, as
// start-up installs them last.
void InstallTableInput();
// What the table window's frame, bar, keys and quit dialog call in the layers above them.
void InstallFrameHooks();
// The whole shutdown; nothing is sent to the server.
void Form_Unload();

// Opens the connection by g_conn_type (0 direct, 5 through the proxy; others: none). The login
// frame goes out from the master tick once the socket is connected.
void ConnectToServer();
// Opens the direct connection to the game server afresh; the master tick sends the login.
void ConnectDirect();

// Screen fit: window and table surface in pixels, and the layout scale.
struct ScreenFit {
  double winLeft, winTop, winWidth, winHeight;
  double picLeft, picTop, picWidth, picHeight;
  bool frame;  // the painted frame is drawn (at least one side larger than the table)
  double scale;
};
ScreenFit FitScreen(int screenWidth, int screenHeight);
// Lets the table set-up reach the windows above it (the chat history when the walls are built).
void InstallTableHooks();
