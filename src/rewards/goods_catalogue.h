// The goods catalogue (the lobby's iteminfo.xml for this site) and the queue of item pictures
// missing from the picture cache. Read once at start-up; the rows live in g_goods.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/state_rewards.h"

// Builds the cache folder and catalogue paths from g_goods_base and g_goods_site, creates the
// cache folder when it is missing, and empties the download state.
void InitGoodsPicPath();
// Reads the catalogue, loads the cached pictures and queues the missing ones. False, with a log
// line naming what is wrong, when the catalogue cannot be used: no file, not XML, no picture
// address, a missing item or attribute, a number out of its field's range, a negative count, a
// bad quality, or no cache folder.
bool GetAllGoods();
// Makes the next runnable queue row the current job; false (and the queue emptied) when none is
// left.
bool GetNextGoodsPic();

// A picture id may name a file in the cache only when it is letters, digits, "_", "-" and "."
// without "..": anything else could reach outside the cache or change the address.
bool IsSafePictureId(const std::string& sid);
// The cache file of a picture id.
std::string GoodsPicPath(const std::string& sid, const std::string& ext);
// A whole GIF file: its signature, the trailer byte at its very end (a body cut short, even one
// whose server announced the shorter length, lacks it), and pictures that decode.
bool IsWholeGif(const std::vector<uint8_t>& bytes);
// Loads the cached picture into the row (loaded True) when the file holds a whole GIF; false and
// the row untouched otherwise.
bool LoadCachedGoodsPic(const std::string& path, GoodsItem& row);

// Look-ups in the catalogue and the owned goods.
// First catalogue row 1..g_goods_num with that id; 0 when none.
int16_t GoodsIndexOf(int32_t goodsId);
// First catalogue row 0..last with that id; -1 when none (row 0 is the empty row).
int16_t FindGoodsIndex(int32_t goodsId);
// The price of the first catalogue row with that id; 0 when none.
int32_t GetGoodsPrice(int32_t goodsId);
// The count of the first owned-goods row with that id; 0 when none.
int32_t GetUserItemNum(int32_t goodsId);
