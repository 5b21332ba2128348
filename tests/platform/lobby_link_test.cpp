#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/clock.h"
#include "platform/lobby_link.h"
#include "support/test_lobby.h"

using platform::LobbyRecord;

namespace {

// Endpoints live in the machine's temp folder: tests of several processes must not meet there.
std::string UniqueTitle(const char* tag) { return std::string("测试大厅") + tag + "-" + std::to_string(::getpid()); }

class LobbyLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLobbyMessageHandler([this](uint32_t m, uint32_t w, uint32_t l) { got.push_back({m, w, l}); });
  }
  void TearDown() override {
    platform::CloseLobbyLink();
    platform::SetLobbyMessageHandler({});
    platform::vclock::RunUntilQuiet();
  }
  // Connects the client and lets the lobby accept it.
  void Link(TestLobby& lobby) {
    ASSERT_TRUE(lobby.Listening());
    ASSERT_TRUE(platform::FindLobbyWindow(lobby.Title()));
    platform::vclock::RunUntilQuiet();
    ASSERT_EQ(lobby.Clients(), 1);
  }
  std::vector<LobbyRecord> got;
};

// Digests as md5sum gives them for the same UTF-8 bytes.
TEST(LobbyRecordTest, WindowNameIsTheMd5OfTheUtf8Title) {
  const struct {
    std::string title, name;
  } cases[] = {
      {"", "lobby-d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "lobby-900150983cd24fb0d6963f7d28e17f72"},
      {"Korvani山庄", "lobby-8e69efc91244a8b7bb34373b006c3e06"},
      {"A B\n\xff", "lobby-88c4fc0c5b5e1229e8d6f72889369e15"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::LobbyWindowName(c.title), c.name) << c.title;
}

// A long title makes an endpoint name of the same length as a short one, so the lobby can listen
// there and the client finds it; a title that differs in its last character is another window.
TEST_F(LobbyLinkTest, FortyCharacterTitleIsFound) {
  std::string title;
  for (int i = 0; i < 4; ++i) title += "麻将大厅欢迎光临山庄";  // 40 characters, 120 bytes
  ASSERT_EQ(title.size(), 120u);
  TestLobby lobby(title);
  Link(lobby);
  EXPECT_FALSE(platform::FindLobbyWindow(title.substr(0, 117) + "厅"));
  EXPECT_TRUE(platform::PostLobbyRecord(title, 0x303, 0, 0));
  lobby.Send(0x465);
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(lobby.Records(), (std::vector<LobbyRecord>{{0x303, 0, 0}}));
  EXPECT_EQ(got, (std::vector<LobbyRecord>{{0x465, 0, 0}}));
}

TEST_F(LobbyLinkTest, FindsOnlyAListeningLobbyOfThatTitle) {
  const std::string title = UniqueTitle("find");
  EXPECT_FALSE(platform::FindLobbyWindow(title));
  EXPECT_FALSE(platform::PostLobbyRecord(title, 22, 0, 0));
  EXPECT_FALSE(platform::SendLobbyMessage(title, 22, 0, 0));

  TestLobby lobby(title);
  ASSERT_TRUE(lobby.Listening());
  EXPECT_TRUE(platform::FindLobbyWindow(title));
  EXPECT_FALSE(platform::FindLobbyWindow(title + " "));
  // A second lobby cannot take a title that is in use.
  TestLobby twin(title);
  EXPECT_FALSE(twin.Listening());

  // Lookups reuse the one connection, so the lobby's records reach the client once.
  EXPECT_TRUE(platform::FindLobbyWindow(title));
  EXPECT_TRUE(platform::PostLobbyRecord(title, 22, 0, 0));
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(lobby.Clients(), 1);
}

TEST_F(LobbyLinkTest, ClientRecordsAreTwelveLittleEndianBytes) {
  TestLobby lobby(UniqueTitle("out"));
  Link(lobby);
  platform::vclock::Advance(250);
  const int64_t t0 = platform::MonotonicMs();
  EXPECT_TRUE(platform::SendLobbyMessage(lobby.Title(), platform::kWmSysCommand, platform::kScRestore, 0));
  platform::vclock::Advance(100);
  EXPECT_TRUE(platform::PostLobbyRecord(lobby.Title(), platform::kWmSysCommand, platform::kScMinimize, 0));
  EXPECT_TRUE(platform::PostLobbyRecord(lobby.Title(), 0x465, 0x01020304, 0xA0B0C0D0));
  platform::vclock::RunUntilQuiet();

  const std::vector<uint8_t> expected = {
      0x12, 0x01, 0, 0, 0x20, 0xF1, 0,    0,    0,    0,    0,    0,  // restore
      0x12, 0x01, 0, 0, 0x20, 0xF0, 0,    0,    0,    0,    0,    0,  // minimise
      0x65, 0x04, 0, 0, 0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0,
  };
  EXPECT_EQ(lobby.RawBytes(), expected);
  ASSERT_EQ(lobby.HeardRecords().size(), 3u);
  EXPECT_EQ(lobby.HeardRecords()[0].record, (LobbyRecord{0x112, 0xF120, 0}));
  EXPECT_EQ(lobby.HeardRecords()[0].ms, t0);
  EXPECT_EQ(lobby.HeardRecords()[2].record, (LobbyRecord{0x465, 0x01020304, 0xA0B0C0D0}));
  EXPECT_EQ(lobby.HeardRecords()[2].ms, t0 + 100);
}

TEST_F(LobbyLinkTest, LobbyRecordsArriveWholeAcrossSplitWrites) {
  TestLobby lobby(UniqueTitle("in"));
  Link(lobby);
  const std::vector<uint8_t> stream = {
      0x03, 0x03, 0, 0, 0,    0,    0,    0,    0,    0,    0,    0,     // 0x303
      0x16, 0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x80,  // 22, all-ones, high bit
      0x00, 0x04, 0, 0, 0,    0,    0,    0,    0,    0,    0,    0,     // 0x400
  };
  // Cut points inside records: nothing shows until a record is whole; the tail waits.
  const struct {
    size_t end;
    size_t records;
  } steps[] = {{5, 0}, {12, 1}, {13, 1}, {30, 2}, {35, 2}, {36, 3}};
  size_t from = 0;
  for (const auto& s : steps) {
    ASSERT_TRUE(lobby.SendBytes({stream.begin() + std::ptrdiff_t(from), stream.begin() + std::ptrdiff_t(s.end)}));
    platform::vclock::RunUntilQuiet();
    EXPECT_EQ(got.size(), s.records) << "after byte " << s.end;
    from = s.end;
  }
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], (LobbyRecord{0x303, 0, 0}));
  EXPECT_EQ(got[1], (LobbyRecord{22, 0xFFFFFFFF, 0x80000001}));
  EXPECT_EQ(got[2], (LobbyRecord{0x400, 0, 0}));
}

TEST_F(LobbyLinkTest, HandlerMayAnswerAndMayCloseTheLink) {
  TestLobby lobby(UniqueTitle("reent"));
  Link(lobby);
  // An answer posted from inside the handler, as the table window answers a status question.
  platform::SetLobbyMessageHandler([&](uint32_t m, uint32_t, uint32_t) {
    got.push_back({m, 0, 0});
    if (m == 0x465) platform::PostLobbyRecord(lobby.Title(), 0x400, 0, 0);
    if (m == 0x303) platform::CloseLobbyLink();
  });
  lobby.Send(0x465);
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(lobby.Records(), (std::vector<LobbyRecord>{{0x400, 0, 0}}));

  // Records behind the one that closed the link are not delivered.
  lobby.Send(0x303);
  lobby.Send(22);
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(lobby.Clients(), 0);
}

TEST_F(LobbyLinkTest, ClosedLobbyIsGoneAndARestartedOneIsFoundAgain) {
  TestLobby lobby(UniqueTitle("close"));
  Link(lobby);
  // What the lobby wrote just before it closed still reaches the client.
  lobby.Send(0x400);
  lobby.Close();
  // Gone at once, before any event has told the client.
  EXPECT_FALSE(platform::FindLobbyWindow(lobby.Title()));
  EXPECT_FALSE(platform::SendLobbyMessage(lobby.Title(), platform::kWmSysCommand, platform::kScRestore, 0));
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(got, (std::vector<LobbyRecord>{{0x400, 0, 0}}));
  EXPECT_FALSE(platform::FindLobbyWindow(lobby.Title()));

  ASSERT_TRUE(lobby.Open());
  Link(lobby);
  EXPECT_TRUE(platform::PostLobbyRecord(lobby.Title(), 0x303, 0, 0));
  lobby.Send(0x465);
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(lobby.Records(), (std::vector<LobbyRecord>{{0x303, 0, 0}}));
  EXPECT_EQ(got.back(), (LobbyRecord{0x465, 0, 0}));
}

TEST_F(LobbyLinkTest, LobbyClosedBeforeAcceptingIsGone) {
  // The client connected, but the lobby closed before its events ever ran.
  auto lobby = std::make_unique<TestLobby>(UniqueTitle("unaccepted"));
  ASSERT_TRUE(platform::FindLobbyWindow(lobby->Title()));
  lobby->Close();
  EXPECT_FALSE(platform::FindLobbyWindow(lobby->Title()));
  lobby.reset();
  platform::vclock::RunUntilQuiet();
  EXPECT_TRUE(got.empty());
}

}  // namespace
