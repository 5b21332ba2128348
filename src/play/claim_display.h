// Claims the server announces: for another seat the discard sound, a bubble with the claim word,
// the player's voice and the meld laid face up in that seat's meld row; for the local player the
// own meld layout; a hu marks the winner and lays the winning tile beside the melds. The hand
// goes on after a hu.
#pragma once
#include <cstdint>

#include "play/own_melds.h"

// Claim types, the operation bits of the prompt and the claim frames.
enum ClaimType : int16_t {
  kClaimPass = 1,
  kClaimChi = 4,
  kClaimPeng = 8,
  kClaimExposedKong = 16,
  kClaimConcealedKong = 32,
  kClaimAddedKong = 64,
  kClaimHu = 128,
};

// type: the claim type; seat: the claimant's seat bit; values: the claim's tile codes (a chi's
// three tiles, a peng's and an exposed kong's tile three times, a concealed and an added kong's
// tile in values(2)).
void ShowPlayerOperation(int16_t type, uint8_t seat, const ClaimValues& values);

// Places the claim-word bubble and its word over relative seat r (1-3).
void PlaceBubble(int r);
// Where PlaceBubble puts the claim word of relative seat r (1-3), on the table surface; the
// score bubbles keep clear of it.
struct WordBox {
  double left, top, width, height;
};
WordBox ClaimWordBox(int r);

// One master-tick pass of the claim-word bubble: it goes after 40 passes (2 s) and stays on top
// until then.
void BubbleStep();

// Does nothing; the kong steps call it once per kong (a hook the client keeps for kongs).
void ShowClaimStub(int16_t a, int16_t type, const ClaimValues& values);
