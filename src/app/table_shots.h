// Pictures of the table for the main job: the table window with the windows that stand over it
// (score bubbles, the settlement board), saved as PNG files at the moments a player would look:
//   midhand.png          shortly after the hand's first win, with the score bubbles;
//   settlement.png       the settlement board of the hand;
//   props_countdown.png  the treasure boxes counting down (with the props plug-in);
//   props_countup.png    the boxes' gold counting up;
//   restored.png         the table just after a restore, once the connection dropped mid-hand;
//   match.png            the match panel: the list with its countdowns and the detail;
//   ranking.png          the ranking panel of the running match;
//   champion.png         after the champion message: the list with the finished start and the
//                        champion line in the system lines and on the strip;
//   watching.png         a spectator's table just after it joined a hand in play;
//   prizes.png           the prize-record list over the table once a hand's record has come, the
//                        pool below it;
//   shop_bought.png      the table once the cigarettes bought in the first hand have come: the
//                        new count on the prize panel, the seat's coins less their price, the
//                        server's notice in the system lines.
// The panels are opened the way a player opens them (the match button, the ranking button, the
// record list's button), one at a time, and put away after their picture; nothing is opened while
// the settlement board stands over the table. The player buys cigarettes once, early in the first
// hand, as a player clicks it: the shop's button, its +, its buy button, then its close button.
#pragma once
#include <string>

// Starts watching the table; each picture goes to dir, once (the first time its moment comes).
void WatchTableShots(const std::string& dir);
