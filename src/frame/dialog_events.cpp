#include "frame/table_dialogs.h"
#include "table/main_form.h"

void InstallDialogEvents() {
  auto& w = MainForm();
  // Portrait, name, coins and level of a seat all show that seat's card.
  const auto card = [](int i, int, int, double, double) { Tou_MouseMove(i); };
  w.Tou.OnMouseMove = card;
  w.Nid.OnMouseMove = card;
  w.Cash.OnMouseMove = card;
  w.Level.OnMouseMove = card;
  w.cmdImpeach.OnClick = cmdImpeach_Click;
  w.Image_xinxi.OnClick = Image_xinxi_Click;
  w.Image7.OnClick = Image7_Click;
  InstallWebBoxEvents();
}
