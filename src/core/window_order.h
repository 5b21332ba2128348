// The order in which shutdown unloads the windows, lowest rank first: the table window's dialogs
// and notices in the order of the table window's unload, then the speech bubbles; the table
// window itself goes last, after the props component has been told to exit. A window that is not
// built yet keeps its place here.
#pragma once

enum WindowRank : int {
  kRankFrmExit = 10,
  kRankFrmOtherExit = 20,
  kRankFrmReconnect = 30,
  kRankFrmSpeakBox = 40,
  kRankHero = 50,
  kRankHuifu = 60,
  kRankInformation = 70,
  kRankScore = 80,
  kRankTalk = 90,
  kRankVosSet = 100,
  kRankXiaYu = 110,
  kRankXuanhuan = 120,
  kRankExchangeFrm = 130,
  kRankFrmrule = 140,
  kRankFrmGoods = 150,
  kRankFrmBiaoqing = 160,
  kRankFrmimpeach = 170,
  kRankSpeakBubbles = 200,
  kRankTableWindow = 1000,
};
