// Hands written as text in tests: "B123 C55 D9" is bamboo 1, 2, 3, characters 5, 5, dots 9.
#pragma once
#include <string>
#include <vector>

#include "gamesrv/tiles.h"

inline std::vector<gamesrv::Tile> Tiles(const std::string& text) {
  std::vector<gamesrv::Tile> out;
  int suit = 0;
  for (char ch : text) {
    if (ch == 'B') suit = gamesrv::kBamboo;
    else if (ch == 'C') suit = gamesrv::kCharacters;
    else if (ch == 'D') suit = gamesrv::kDots;
    else if (ch >= '1' && ch <= '9') out.push_back(gamesrv::MakeTile(suit, ch - '0'));
  }
  return out;
}

inline gamesrv::Tile T(const std::string& text) { return Tiles(text).at(0); }
