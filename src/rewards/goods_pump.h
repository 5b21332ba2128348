// The picture download pump of the goods catalogue: every 50 ms (FrmGoods.Timer1) it takes up a
// stored picture and starts the next download, one at a time; the transfer's state event stores
// what arrived. Only a whole 200 answer that loads as a GIF goes into the cache; every other
// answer drops its job with a log line and the next one runs.
#pragma once

void GoodsPumpStep();
void Inetdownpic_StateChanged(int state);
