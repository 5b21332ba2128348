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
// Item pictures are drawn at their own size in the bag: in a cell, designed for 48 x 48, and in
// the large view of the selected item, which has 101 x 247 pixels to the bag's edges. A GIF whose
// logical screen or any frame reaches past this on either side cannot be shown whole there and is
// no item picture; the bound keeps every one that can, at 256 KB of decoded pixels at most.
constexpr int kGoodsPicMaxSide = 256;
// The decoded pictures of all catalogue rows together (128 pictures at the bound, about 3,600 at
// the design size); a picture past it leaves its row with the placeholder.
constexpr size_t kGoodsPicsMaxBytes = size_t(32) << 20;
// The largest item picture file read or stored.
constexpr size_t kGoodsPicMaxFileBytes = size_t(2) << 20;

// The item picture in a file's bytes, decoded once: a whole GIF (its signature, the trailer byte
// at its very end: a body cut short, even one whose server announced the shorter length, lacks
// it) within kGoodsPicMaxSide, judged from its headers before anything is decoded. A null
// picture otherwise, and `why` says what is wrong.
platform::Picture GoodsPicFromBytes(const std::vector<uint8_t>& bytes, std::string& why);
// The item picture of a cache file; null when there is none, with a log line when the file is
// there but holds no item picture.
platform::Picture ReadCachedGoodsPic(const std::string& path);
// Decoded bytes of a picture, and of the pictures of every catalogue row together.
size_t GoodsPicBytes(const platform::Picture& p);
size_t GoodsPicsHeld();
// Puts the picture into the row (loaded True) when it fits beside the `held` bytes of the other
// rows' pictures; false, with a log line and the row untouched, when it does not.
bool TakeGoodsPic(GoodsItem& row, const platform::Picture& p, size_t held);

// Look-ups in the catalogue and the owned goods.
// First catalogue row 1..g_goods_num with that id; 0 when none.
int16_t GoodsIndexOf(int32_t goodsId);
// First catalogue row 0..last with that id; -1 when none (row 0 is the empty row).
int16_t FindGoodsIndex(int32_t goodsId);
// The price of the first catalogue row with that id; 0 when none.
int32_t GetGoodsPrice(int32_t goodsId);
// The count of the first owned-goods row with that id; 0 when none.
int32_t GetUserItemNum(int32_t goodsId);
