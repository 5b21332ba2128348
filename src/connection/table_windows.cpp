#include "connection/table_windows.h"

#include "connection/other_exit_form.h"
#include "frame/dialog_windows.h"
#include "frame/speak_boxes.h"
#include "results/result_windows.h"
#include "results/xiayu_form.h"
#include "table/main_form.h"

void UnloadTableWindows() {
  UnloadFrmExit();
  UnloadFrmOtherExit();
  UnloadHero();
  UnloadScore();
  UnloadTalk();
  UnloadXiaYu();
  UnloadFrmrule();
  UnloadSpeakBoxes();
  UnloadMainForm();
}
