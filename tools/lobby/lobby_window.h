// The stand-in lobby's window: its title is the lobby title the client is given, and it owns
// the lobby endpoint of that title. It lists every record it hears, sends the lobby's messages
// to the client, obeys the restore and minimise commands and starts the client.
#pragma once
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "launch_line.h"
#include "platform/lobby_record.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;

class LobbyWindow : public QWidget {
 public:
  // quitWithClient: the client started is bound to this lobby; when it ends the lobby quits
  // with its exit code, and when the lobby ends the client is ended too.
  LobbyWindow(const LaunchSettings& settings, const QString& clientPath, bool quitWithClient = false);
  ~LobbyWindow() override;

  // Starts the client with the command line of the current settings; false (and a line in the
  // list saying why) when the line cannot be built or the program cannot be started.
  bool StartClient();

 private:
  struct Client {
    QLocalSocket* sock;
    platform::LobbyRecordReader reader;
  };

  QWidget* BuildSettings();
  QWidget* BuildMessages();
  void ReadSettings();
  void Listen();
  void Accept();
  void Read(Client* c);
  void Forget(QLocalSocket* s);
  void Heard(const platform::LobbyRecord& r);
  void Send(uint32_t message);
  void AddRecord(const QString& way, const platform::LobbyRecord& r);
  void AddNote(const QString& what, const QString& detail = {});
  void AddRow(QStringList cols);
  void UpdateLine();
  void UpdateStatus();

  LaunchSettings settings_;
  const bool quitWithClient_;
  QProcess* child_ = nullptr;
  QLocalServer server_;
  std::vector<std::unique_ptr<Client>> clients_;

  QLineEdit *title_, *account_, *password_, *host_, *room_, *proxyHost_, *proxyUser_, *proxyPass_;
  QLineEdit *caption_, *folder_, *client_, *line_;
  QSpinBox *port_, *connType_, *proxyPort_, *captionMode_, *props_, *propsParam_, *site_;
  QTreeWidget* list_;
  QLabel* status_;
};
