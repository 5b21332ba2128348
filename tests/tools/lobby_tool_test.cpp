// The stand-in lobby: the command line it shows and logs, and its window on a small screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>

#include "launch_line.h"
#include "lobby_window.h"

namespace {

TEST(LaunchLine, ShownLineMasksBothPasswords) {
  LaunchSettings s;
  s.password = "pa55word";
  s.proxyPass = "proxy-secret";
  std::string error;
  const std::string shown = ShownLaunchLine(s, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(shown.find("pa55word"), std::string::npos);
  EXPECT_EQ(shown.find("proxy-secret"), std::string::npos);
  // Everything else as the client gets it.
  LaunchSettings masked = s;
  masked.password = masked.proxyPass = "******";
  EXPECT_EQ(shown, BuildLaunchLine(masked, nullptr));

  // Empty passwords stay empty.
  s.password.clear();
  s.proxyPass.clear();
  EXPECT_EQ(ShownLaunchLine(s, &error), BuildLaunchLine(s, nullptr));

  // A line that cannot be built is not shown either, and says why.
  s.password = "a$b";
  EXPECT_EQ(ShownLaunchLine(s, &error), "");
  EXPECT_NE(error.find("password"), std::string::npos);
}

// A spectator's line ends in the watched id, without a "$"; an id that is not digits is refused.
TEST(LaunchLine, SpectatorLineEndsInTheWatchedId) {
  LaunchSettings s;
  const std::string player = BuildLaunchLine(s, nullptr);
  s.watchedId = "10002";
  EXPECT_EQ(BuildLaunchLine(s, nullptr), player + "10002");
  s.watchedId = "10$02";
  std::string error;
  EXPECT_EQ(BuildLaunchLine(s, &error), "");
  EXPECT_NE(error.find("watched id"), std::string::npos);
}

// The window on an 800 x 600 screen: it fits with its frame, every control lies inside it, and
// neither the command line it shows nor its log holds the password.
TEST(LobbyWindowTest, FitsASmallScreenAndHidesThePassword) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_LE(screen->availableGeometry().width(), 800) << "the test needs the offscreen 800 x 600 screen";

  LaunchSettings s;
  s.password = "pa55word";
  LobbyWindow w(s, "/bin/true");
  w.show();
  QApplication::processEvents();
  EXPECT_LE(w.width() + 16, screen->availableGeometry().width());
  EXPECT_LE(w.height() + 40, screen->availableGeometry().height());
  EXPECT_LE(w.minimumSizeHint().width(), w.width());
  EXPECT_LE(w.minimumSizeHint().height(), w.height());
  for (QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisible() || c->parentWidget() != &w) continue;
    EXPECT_TRUE(w.rect().contains(c->geometry())) << c->metaObject()->className();
  }

  ASSERT_TRUE(w.StartClient());
  for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
    if (e->echoMode() == QLineEdit::Password) continue;
    EXPECT_FALSE(e->text().contains("pa55word")) << e->text().toStdString();
  }
  const auto* log = w.findChild<QTreeWidget*>();
  ASSERT_NE(log, nullptr);
  bool started = false;
  for (int i = 0; i < log->topLevelItemCount(); ++i) {
    for (int col = 0; col < log->columnCount(); ++col) {
      const QString text = log->topLevelItem(i)->text(col);
      EXPECT_FALSE(text.contains("pa55word")) << text.toStdString();
      started |= text.contains("client started");
    }
  }
  EXPECT_TRUE(started);
}

}  // namespace
