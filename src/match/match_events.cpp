// The match panels' controls and the table window's events that reach their handlers.
#include "match/match_panels_ui.h"
#include "table/main_form.h"

// The lambdas drop the event arguments their handlers do not take. The two panels' mouse handlers
// get the button and the position, and their key handlers get the key code.
void InstallMatchPanelEvents() {
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  w.ImgShowMatch.OnMouseDown = [](int, int, double, double) { ImgShowMatch_MouseDown(); };
  w.ImgOpenMatchBtn.OnMouseUp = [](int, int, double, double) { ImgOpenMatchBtn_MouseUp(); };
  w.ImgOpenMatchBtn.OnMouseMove = [](int, int, double, double) { ImgOpenMatchBtn_MouseMove(); };
  // Each pair of buttons is bound with its index captured by value. Index 0 is the match list's
  // control and 1 the ranking's, and the handlers branch on it.
  for (int i = 0; i < 2; ++i) {
    m.ImgCloseList[i].OnClick = [i] { ImgCloseList_Click(i); };
    m.ImgCloseList[i].OnMouseMove = [i](int, int, double, double) { ImgCloseList_MouseMove(i); };
    m.ImgUppage[i].OnClick = [i] { ImgUppage_Click(i); };
    m.ImgUppage[i].OnMouseMove = [i](int, int, double, double) { ImgUppage_MouseMove(i); };
    m.ImgDownpage[i].OnClick = [i] { ImgDownpage_Click(i); };
    m.ImgDownpage[i].OnMouseMove = [i](int, int, double, double) { ImgDownpage_MouseMove(i); };
  }
  // A click anywhere on a row opens its detail.
  m.LblMathStart.OnClick = LblMathStart_Click;
  // These controls are arrays over the five list lines, so each handler gets the line index, 0 to
  // 4.
  m.ImgMatch.OnClick = LblMathStart_Click;
  m.LblMathName.OnClick = LblMathStart_Click;
  m.LblMathLeft.OnClick = LblMathStart_Click;
  m.LblMathNum.OnClick = LblMathStart_Click;
  m.ImgMatch.OnMouseMove = [](int k, int, int, double, double) { ImgMatch_MouseMove(k); };
  m.LMatchShow.OnClick = LMatchShow_Click;
  // Any line of the finished-start overlay closes it, so its index is dropped.
  m.LblInfoLMatch.OnClick = [](int) { LMatchShow_Click(); };
  w.Pic_matchDetail.OnMouseDown = [](int b, int, double x, double y) { Pic_matchDetail_MouseDown(b, x, y); };
  w.Pic_matchDetail.OnMouseMove = [](int b, int, double x, double y) { Pic_matchDetail_MouseMove(b, x, y); };
  w.Pic_matchDetail.OnMouseUp = [](int b, int, double x, double y) { Pic_matchDetail_MouseUp(b, x, y); };
  // The key is passed on by value, so the handler only reads it and cannot change or cancel the
  // key.
  w.Pic_matchDetail.OnKeyDown = [](int& key, int) { Pic_matchDetail_KeyDown(key); };
  w.ImgShowSort.OnMouseDown = [](int, int, double, double) { ImgShowSort_MouseDown(); };
  m.ImgRefresh.OnClick = ImgRefresh_Click;
  m.ImgRefresh.OnMouseMove = [](int, int, double, double) { ImgRefresh_MouseMove(); };
  w.Pic_sortDetail.OnMouseDown = [](int b, int, double x, double y) { Pic_sortDetail_MouseDown(b, x, y); };
  w.Pic_sortDetail.OnMouseMove = [](int b, int, double x, double y) { Pic_sortDetail_MouseMove(b, x, y); };
  w.Pic_sortDetail.OnMouseUp = [](int b, int, double x, double y) { Pic_sortDetail_MouseUp(b, x, y); };
  w.Pic_sortDetail.OnKeyDown = [](int& key, int) { Pic_sortDetail_KeyDown(key); };
  // A click sends the sign-up only for the row the detail still shows.
  m.ImgSign.OnClick = ImgSign_Click;
  m.ImgSign.OnMouseMove = [](int, int, double, double) { ImgSign_MouseMove(); };
}
