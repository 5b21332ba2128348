// A table seated over the wire: the test game server sends the login reply, four seat names and
// four profiles, a player leaves and another takes the seat; the client's panels, seat-wind draw,
// compass, leave line and ready clock follow. Real loopback socket, virtual time.
#include <gtest/gtest.h>

#include <string>

#include "e2e/server_fixture.h"
#include "gamesrv/table_frames.h"
#include "media/res_pic.h"
#include "support/laid_table.h"
#include "table/main_form.h"
#include "table/table_services.h"

using platform::vclock::Advance;
namespace frames = gamesrv::frames;

namespace {

class Seating : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    media::InitResIds();
    InitTableLayout();
    InitTableControls();
    MainForm().Pic1.Move(0, 0, 1024, 768);
    g_tile_w[0] = 36;
    g_tile_h[0] = 50;
    LogIn();
    Run(frames::LoginReply(8, 0));
    ASSERT_EQ(g_seated_flg, kTrue);
  }
  void Run(const Frame& f) {
    srv.SendNow({f.begin(), f.end()});
    Advance(300);
  }
  // The players by seat index; the client ("alice") sits at own.
  void Seat(int own, const std::array<std::string, 4>& others) {
    int k = 0;
    for (int s = 0; s < 4; ++s) {
      players[size_t(s)].account = s == own ? "alice" : others[size_t(k++)];
      players[size_t(s)].nickname = s == own ? "爱丽丝" : "玩家" + players[size_t(s)].account;
      players[size_t(s)].coins = 1000 * (s + 1);
      players[size_t(s)].level = "雀友";
      players[size_t(s)].figure = s == 2 ? "w4" : "m3";
    }
    for (int s = 0; s < 4; ++s) Run(frames::SeatName(s, players[size_t(s)].account));
    for (int s = 0; s < 4; ++s) Run(frames::Profile(s == own ? 15 : frames::SeatBit(s), players[size_t(s)], false));
    Advance(1500);  // the seat-wind draw
  }
  static int PositionOf(int own, int s) { return (own + 4 - s) & 3; }
  Frame Badge(int s, uint8_t badge) {
    Frame f = frames::Profile(frames::SeatBit(s), players[size_t(s)], false);
    f[209] = badge;
    return f;
  }

  std::array<frames::Player, 4> players;
};

TEST_F(Seating, FourNamesAndFourProfilesAtEachOwnSeat) {
  auto& w = MainForm();
  for (int own = 0; own < 4; ++own) {
    Seat(own, {"bob", "cat", "dan"});
    EXPECT_EQ(custom[0].seat, frames::SeatBit(own));
    EXPECT_EQ(g_seat_count, 5);
    for (int s = 0; s < 4; ++s) {
      const int p = PositionOf(own, s);
      EXPECT_EQ(custom[size_t(p)].name, players[size_t(s)].account);
      EXPECT_EQ(w.Nid[p].Caption(), "[川] " + players[size_t(s)].nickname) << own << " " << s;
      EXPECT_EQ(w.Cash[p].Caption(), std::to_string(1000 * (s + 1)) + "金币");
      EXPECT_EQ(w.Level[p].Caption(), "雀友");
      EXPECT_FALSE(w.Tou[p].GetPicture().IsNull());
    }
    EXPECT_TRUE(laidtable::SamePixels(w.ZhiNan.GetPicture(), laidtable::Gif(126 + own))) << own;
  }
}

TEST_F(Seating, BadgesColourTheNames) {
  Seat(0, {"bob", "cat", "dan"});
  auto& w = MainForm();
  Run(Badge(2, 4));  // the opposite player, a red badge
  EXPECT_EQ(w.Nid[2].ForeColor(), platform::RGB(235, 36, 36));
  EXPECT_TRUE(w.img_vip[2].Visible());
  EXPECT_TRUE(laidtable::SamePixels(w.img_vip[2].GetPicture(), laidtable::Gif(946 + 4 * 4)));
  Run(Badge(2, 0));
  EXPECT_EQ(w.Nid[2].ForeColor(), platform::RGB(128, 255, 255));
  EXPECT_FALSE(w.img_vip[2].Visible());
}

TEST_F(Seating, ALeaverEmptiesTheSeatAndANewPlayerTakesIt) {
  Seat(1, {"bob", "cat", "dan"});
  auto& w = MainForm();
  const int p = PositionOf(1, 3);  // dan, at seat index 3
  ASSERT_EQ(custom[size_t(p)].name, "dan");
  FrameWriter leave;
  leave.u8(3, 21);
  leave.gbk(16, "dan", 16);
  Run(leave.frame());
  EXPECT_EQ(w.Nid[p].Caption(), "");
  EXPECT_EQ(w.Sysmsg[0].List(0).rfind("玩家dan退出了游戏 ", 0), 0u);
  EXPECT_EQ(g_ready_clock_on, kTrue);
  // The ready clock starts at 15 and counts on the master tick from then on.
  EXPECT_GE(g_secs_left, 14);
  EXPECT_LE(g_secs_left, 15);
  EXPECT_EQ(w.Number.Caption(), std::to_string(g_secs_left));
  for (const auto& c : custom) EXPECT_EQ(c.seat, 0);

  // Eve takes the free seat: four names and four profiles seat the table again.
  Seat(1, {"bob", "cat", "eve"});
  EXPECT_EQ(custom[size_t(p)].name, "eve");
  EXPECT_EQ(w.Nid[p].Caption(), "[川] 玩家eve");
  EXPECT_EQ(custom[0].seat, 2);
  EXPECT_EQ(g_seat_count, 5);
  EXPECT_EQ(ended, 0);
}

}  // namespace
