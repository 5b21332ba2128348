// The player's claims: the chi and kong candidates of the hand, the choice pictures above the
// claim buttons when there are several, and the senders. A sender copies the claimed hand
// entries into the meld slots m - 2 .. m (m = meldCursor) for the meld layout that follows the
// server's confirmation, then sends the claim (command 7, tiles marked &H2000).
#pragma once

void OfferChi(int tile);
void Chi_Click(int index);
void OfferKong();
void Gang_Click(int index);

// a < b: two concealed slots that make a chi with the last discard.
void SendChi(int a, int b);
// The discard's code; without a pair of it in the hand nothing is claimed and a pass goes out.
void SendPeng(int tile);
// s: the first of three (exposed) or four (concealed) equal concealed slots.
void SendExposedKong(int s);
void SendConcealedKong(int s);
// s: the concealed slot whose tile goes onto a peng.
void SendAddedKong(int s);
void SendHuOperation();
// The pass of this offer, unless a claim or a pass has gone out for it already.
void SendPass();
