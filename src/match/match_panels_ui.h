// The match panels on the table window: their one-time layout, the list and detail painters,
// the zoom that opens a panel, and the handlers of their controls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/state_match.h"

namespace platform {
class PictureBox;
}

// Lays out the match controls the first time (while ImgMatch has its single design element),
// then, every time, returns them to the empty state.
void initMatchUI();
// Whether that first layout has run: until then the panels hold their design elements only.
bool MatchPanelsBuilt();

// Paints page `page` of the list (clamped into the list and written back) and, on the first
// paint after a new list of scheduled matches, ties each scheduled match to its definition.
// False when there is nothing to paint.
bool InitCurMatchShow(int16_t& page);
// Fills the detail half with list row i; an index outside the list, a row without a definition
// and a last-start row leave the half empty.
void ShowMatchDetail(int16_t i);

// Shows a panel with a ten-step zoom from the start point to its final place and size; pending
// events run between the steps. Hides it and returns when the program is quitting.
void ZoomShowPanel(platform::PictureBox& panel, double width, double height, double finalLeft, double finalTop,
                   double startLeft, double startTop);

// Prints the page of a ranking that starts at place `start` (moved to the last page's first place
// when it lies past the ranking or off a page's first place; written back) into the box: a header
// and up to ten places. Gives the page, the page count and "page/count"; True when there are
// several pages. A ranking without places clears the box and gives False, the texts unchanged.
bool DrawSortPage(platform::PictureBox& box, const std::vector<RankEntry>& ranking, std::string& curPage,
                  std::string& pageCount, std::string& pageText, int16_t& start);
// The points the player is behind place 1 of the row's ranking; "0" in first place or with no
// ranking.
std::string PointsBehindLeader(const MatchSession& row);

// Handlers of the match panel's controls (the table window's events reach them).
void ImgShowMatch_MouseDown();
void ImgOpenMatchBtn_MouseUp();
void ImgOpenMatchBtn_MouseMove();
void ImgCloseList_Click(int index);
void ImgCloseList_MouseMove(int index);
void ImgUppage_Click(int index);
void ImgUppage_MouseMove(int index);
void ImgDownpage_Click(int index);
void ImgDownpage_MouseMove(int index);
void LblMathStart_Click(int index);
void ImgMatch_MouseMove(int index);
void LMatchShow_Click();
void Pic_matchDetail_MouseDown(int button, double x, double y);
void Pic_matchDetail_MouseMove(int button, double x, double y);
void Pic_matchDetail_MouseUp(int button, double x, double y);
void Pic_matchDetail_KeyDown(int keyCode);
void ImgSign_Click();
void ImgSign_MouseMove();
// The ranking panel's controls.
void ImgShowSort_MouseDown();
void ImgRefresh_Click();
void ImgRefresh_MouseMove();
void RankingPreviousPage();
void RankingNextPage();
void Pic_sortDetail_MouseDown(int button, double x, double y);
void Pic_sortDetail_MouseMove(int button, double x, double y);
void Pic_sortDetail_MouseUp(int button, double x, double y);
void Pic_sortDetail_KeyDown(int keyCode);
// Connects the handlers above to the controls (done by the first layout).
void InstallMatchPanelEvents();
