// Messages of the match channel that carry goods and rewards: the owned-goods list (85), one goods
// count (86), the prize records (94) and the broadcast values (95: the prize pool and the reward
// amounts). Each reads the whole received frame; none has a gate.
#pragma once
#include "wire/frame_reader.h"

void MsgDecode_GoodsList(const FrameReader& f);
void MsgDecode_GoodsCount(const FrameReader& f);
void MsgDecode_PrizeRecords(const FrameReader& f);
void MsgDecode_Broadcast(const FrameReader& f);
