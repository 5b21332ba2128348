/*
 * A Qt window that plays the client's lobby: a scrolling form edits the launch settings, a local
 * socket server named after the lobby title accepts client connections, and a list logs every
 * record heard or sent, plus notes. Form edits flow through ReadSettings into settings_ and on to
 * UpdateLine, which shows the masked command line; a new title reruns Listen, which drops every
 * connection and listens under the new name. Each connection's bytes go to its own reader, and
 * every record is logged and may restore or minimise the window. StartClient either detaches the
 * client or keeps one child bound to the lobby.
 */
#include "lobby_window.h"

#include <sys/prctl.h>

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <csignal>
#include <cstdio>

namespace {

// Writes a value in the "&H" hex notation the list and tooltips use, so 0x465 shows as &H465.
QString Hex(uint32_t v) { return "&H" + QString::number(v, 16).toUpper(); }

// What the client means by a record, for the list.
QString Meaning(const platform::LobbyRecord& r) {
  // System commands are told apart by wParam; for every other message only the message number
  // picks the text.
  if (r.message == platform::kWmSysCommand) {
    if (r.wParam == platform::kScRestore) return "restore the lobby";
    if (r.wParam == platform::kScMinimize) return "minimise the lobby";
    return "system command";
  }
  switch (r.message) {
    case 22: return "connecting (login about to be sent or refused)";
    case 0x303: return "status: logged in";
    case 0x400: return "idle";
    case 0x465: return "in game";
    case 0x466: return "reconnecting";
    case 0x467: return "hand started";
    // An unknown message leaves the Meaning column empty.
    default: return {};
  }
}

QLineEdit* Edit(const std::string& text) { return new QLineEdit(QString::fromStdString(text)); }

// The range is set before the value, so a value such as port 7001 is not clipped to QSpinBox's
// default 0..99.
QSpinBox* Spin(int value, int lo, int hi) {
  auto* s = new QSpinBox;
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

}  // namespace

LobbyWindow::LobbyWindow(const LaunchSettings& settings, const QString& clientPath, bool quitWithClient)
    : settings_(settings), quitWithClient_(quitWithClient) {
  auto* top = new QHBoxLayout(this);
  // The settings scroll, so that the window fits an 800 x 600 screen beside its list.
  auto* scroll = new QScrollArea;
  scroll->setWidget(BuildSettings());
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The form's preferred width plus a vertical scroll bar and a small margin, so the switched-off
  // horizontal bar is never needed.
  scroll->setFixedWidth(scroll->widget()->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 4);
  top->addWidget(scroll);
  top->addWidget(BuildMessages(), 1);
  // client_ exists only once BuildSettings has run above.
  client_->setText(clientPath);
  QObject::connect(&server_, &QLocalServer::newConnection, this, [this] { Accept(); });
  QSize size(900, 560);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Room for the window frame, which the size does not include.
    const QSize room = screen->availableGeometry().size() - QSize(16, 40);
    // Example: with 800 x 570 available, the room is 784 x 530 and the 900 x 560 wish shrinks to
    // it, unless the layout's minimum is larger.
    size = size.boundedTo(room).expandedTo(minimumSizeHint());
  }
  resize(size);
  Listen();
  UpdateLine();
}

LobbyWindow::~LobbyWindow() {
  if (!child_ || child_->state() == QProcess::NotRunning) return;
  // Disconnecting first keeps the finished handler from calling QApplication::exit while the
  // window is being destroyed.
  QObject::disconnect(child_, nullptr, this, nullptr);
  child_->terminate();
  child_->waitForFinished(3000);  // beyond that, QProcess kills it
}

QWidget* LobbyWindow::BuildSettings() {
  const LaunchSettings& s = settings_;
  auto* box = new QGroupBox("Client settings");
  auto* form = new QFormLayout(box);
  form->addRow("Lobby title", title_ = Edit(s.title));
  form->addRow("Account", account_ = Edit(s.account));
  form->addRow("Password", password_ = Edit(s.password));
  password_->setEchoMode(QLineEdit::Password);
  form->addRow("Server address", host_ = Edit(s.serverHost));
  form->addRow("Server port", port_ = Spin(s.serverPort, 1, 65535));
  form->addRow("Room name", room_ = Edit(s.roomName));
  form->addRow("Connection type", connType_ = Spin(s.connType, 0, 5));
  form->addRow("Proxy address", proxyHost_ = Edit(s.proxyHost));
  form->addRow("Proxy port", proxyPort_ = Spin(s.proxyPort, 0, 65535));
  form->addRow("Proxy user", proxyUser_ = Edit(s.proxyUser));
  form->addRow("Proxy password", proxyPass_ = Edit(s.proxyPass));
  proxyPass_->setEchoMode(QLineEdit::Password);
  form->addRow("Caption mode", captionMode_ = Spin(s.captionMode, 0, 1));
  form->addRow("Table caption", caption_ = Edit(s.captionText));
  form->addRow("Props switch", props_ = Spin(s.propsSwitch, 0, 1));
  form->addRow("Props parameter", propsParam_ = Spin(s.propsParam, -32768, 32767));
  form->addRow("Site number", site_ = Spin(s.site, -32768, 32767));
  form->addRow("Data folder", folder_ = Edit(s.dataFolder));
  form->addRow("Client program", client_ = new QLineEdit);

  // Every field but the title and the client program rebuilds the shown line on each keystroke;
  // the title waits for editing to finish, because it moves the endpoint.
  for (QLineEdit* e : {account_, password_, host_, room_, proxyHost_, proxyUser_, proxyPass_, caption_, folder_})
    QObject::connect(e, &QLineEdit::textChanged, this, [this] { UpdateLine(); });
  for (QSpinBox* sp : {port_, connType_, proxyPort_, captionMode_, props_, propsParam_, site_})
    QObject::connect(sp, &QSpinBox::valueChanged, this, [this] { UpdateLine(); });
  // A new title is a new window: the endpoint moves with it.
  QObject::connect(title_, &QLineEdit::editingFinished, this, [this] {
    // Compares with the title last read into settings_; an unchanged title keeps the endpoint and
    // its connections.
    if (title_->text().toStdString() == settings_.title) return;
    UpdateLine();
    Listen();
  });

  auto* start = new QPushButton("Start client");
  QObject::connect(start, &QPushButton::clicked, this, [this] { StartClient(); });
  form->addRow(start);
  return box;
}

QWidget* LobbyWindow::BuildMessages() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  status_ = new QLabel;
  status_->setWordWrap(true);
  v->addWidget(status_);
  list_ = new QTreeWidget;
  list_->setHeaderLabels({"Time", "Way", "Message", "wParam", "lParam", "Meaning"});
  list_->setRootIsDecorated(false);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  v->addWidget(list_, 1);

  // What the client does with each: the labels say it, the tooltips say it in full.
  auto* buttons = new QGridLayout;
  // Labels double the "&" because button text takes a single "&" as a shortcut marker; tooltips
  // show it as written.
  const struct {
    uint32_t msg;
    const char* text;
    const char* tip;
  } sends[] = {
      {0x465, "&&H465 in game?", "Asks the client's state; it answers &H465 (in a hand) or &H400 (idle)."},
      {0x303, "&&H303 leave if idle",
       "The client answers &H466 while it reconnects, &H465 during a hand, and otherwise leaves the table "
       "and answers &H400."},
      {0x400, "&&H400 leave", "The client leaves the table."},
      {22, "22 connect again", "The client connects to the game server again at once and logs in."},
  };
  int n = 0;
  for (const auto& s : sends) {
    auto* b = new QPushButton(s.text);
    b->setToolTip(s.tip);
    // Copied out so each button's lambda keeps its own message.
    const uint32_t msg = s.msg;
    QObject::connect(b, &QPushButton::clicked, this, [this, msg] { Send(msg); });
    // Two buttons per row: n / 2 picks the row, n % 2 the column.
    buttons->addWidget(b, n / 2, n % 2);
    ++n;
  }
  v->addLayout(buttons);
  line_ = new QLineEdit;
  line_->setReadOnly(true);
  v->addWidget(new QLabel("Command line"));
  v->addWidget(line_);
  return w;
}

void LobbyWindow::ReadSettings() {
  LaunchSettings& s = settings_;
  s.title = title_->text().toStdString();
  s.account = account_->text().toStdString();
  s.password = password_->text().toStdString();
  s.serverHost = host_->text().toStdString();
  s.serverPort = port_->value();
  s.roomName = room_->text().toStdString();
  s.connType = connType_->value();
  s.proxyHost = proxyHost_->text().toStdString();
  s.proxyPort = proxyPort_->value();
  s.proxyUser = proxyUser_->text().toStdString();
  s.proxyPass = proxyPass_->text().toStdString();
  s.captionMode = captionMode_->value();
  s.captionText = caption_->text().toStdString();
  s.propsSwitch = props_->value();
  s.propsParam = propsParam_->value();
  s.site = site_->value();
  s.dataFolder = folder_->text().toStdString();
}

void LobbyWindow::UpdateLine() {
  ReadSettings();
  std::string error;
  const std::string line = ShownLaunchLine(settings_, &error);
  line_->setText(error.empty() ? QString::fromStdString(line) : "(" + QString::fromStdString(error) + ")");
}

void LobbyWindow::Listen() {
  ReadSettings();
  server_.close();
  // Forget removes the back entry on each pass and disconnects its signals before abort, so the
  // loop ends and the disconnected handler neither logs nor forgets it a second time.
  while (!clients_.empty()) {
    QLocalSocket* s = clients_.back()->sock;
    Forget(s);
    s->abort();
  }
  setWindowTitle(QString::fromStdString(settings_.title));
  const QString name = QString::fromStdString(platform::LobbyWindowName(settings_.title));
  bool ok = server_.listen(name);
  if (!ok) {
    // A socket file left by a lobby that died may stand in the way; a live lobby answers.
    QLocalSocket probe;
    probe.connectToServer(name);
    // Only a lobby that is alive under this name answers within 100 ms; then the socket file is
    // left alone and the failure is reported.
    if (probe.state() != QLocalSocket::ConnectedState && !probe.waitForConnected(100)) {
      QLocalServer::removeServer(name);
      ok = server_.listen(name);
    }
  }
  if (ok) AddNote("listening", name);
  else AddNote("cannot listen", name + ": " + server_.errorString());
  UpdateStatus();
}

void LobbyWindow::Accept() {
  // Drains every pending connection, since one newConnection signal may stand for several.
  while (QLocalSocket* s = server_.nextPendingConnection()) {
    auto c = std::make_unique<Client>();
    c->sock = s;
    // The raw pointer is used by the read lambda; Forget disconnects the socket's signals before
    // erasing the entry, so the lambda never runs on a freed Client.
    Client* cp = c.get();
    clients_.push_back(std::move(c));
    QObject::connect(s, &QLocalSocket::readyRead, this, [this, cp] { Read(cp); });
    QObject::connect(s, &QLocalSocket::disconnected, this, [this, s] {
      AddNote("client connection closed");
      Forget(s);
    });
    AddNote("client connected");
  }
  UpdateStatus();
}

void LobbyWindow::Read(Client* c) {
  const QByteArray b = c->sock->readAll();
  // Bytes go into this connection's own reader, and every record Next yields is handled before
  // returning.
  c->reader.Append(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
  platform::LobbyRecord r;
  while (c->reader.Next(r)) Heard(r);
}

void LobbyWindow::Forget(QLocalSocket* s) {
  for (auto it = clients_.begin(); it != clients_.end(); ++it) {
    if ((*it)->sock != s) continue;
    QObject::disconnect(s, nullptr, this, nullptr);
    // deleteLater defers deletion, because this may run inside one of the socket's own signals.
    s->deleteLater();
    clients_.erase(it);
    break;
  }
  UpdateStatus();
}

void LobbyWindow::Heard(const platform::LobbyRecord& r) {
  AddRecord("in", r);
  // Only system commands act on the window; every other record is just logged.
  if (r.message != platform::kWmSysCommand) return;
  if (r.wParam == platform::kScRestore) {
    showNormal();
    raise();
    activateWindow();
  } else if (r.wParam == platform::kScMinimize) {
    showMinimized();
  }
}

void LobbyWindow::Send(uint32_t message) {
  // Every sent record carries both parameters as zero; flush writes it at once instead of waiting
  // for the event loop.
  const auto bytes = platform::EncodeLobbyRecord({message, 0, 0});
  int sent = 0;
  for (const auto& c : clients_) {
    if (c->sock->state() != QLocalSocket::ConnectedState) continue;
    c->sock->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    c->sock->flush();
    ++sent;
  }
  // Logged once however many clients received it; with none connected, a note says why.
  if (sent) AddRecord("out", {message, 0, 0});
  else AddNote("not sent", Hex(message) + ": no client connected");
}

void LobbyWindow::AddRecord(const QString& way, const platform::LobbyRecord& r) {
  AddRow({way, Hex(r.message), Hex(r.wParam), Hex(r.lParam), Meaning(r)});
}

// A note uses the record layout: an empty way, the note under Message and its detail under
// Meaning.
void LobbyWindow::AddNote(const QString& what, const QString& detail) { AddRow({"", what, "", "", detail}); }

void LobbyWindow::AddRow(QStringList cols) {
  cols.prepend(QTime::currentTime().toString("HH:mm:ss.zzz"));
  list_->addTopLevelItem(new QTreeWidgetItem(cols));
  list_->scrollToBottom();
  // Scripts read the same lines on standard output.
  std::printf("lobby: %s\n", cols.join(' ').simplified().toUtf8().constData());
  std::fflush(stdout);
}

void LobbyWindow::UpdateStatus() {
  status_->setText(QString("Endpoint %1: %2, %3 client connection(s)")
                       .arg(QString::fromStdString(platform::LobbyWindowName(settings_.title)))
                       .arg(server_.isListening() ? "listening" : "not listening")
                       .arg(clients_.size()));
}

bool LobbyWindow::StartClient() {
  ReadSettings();
  std::string error;
  // The real passwords go into the started line; only the masked line reaches the log.
  const std::string line = BuildLaunchLine(settings_, &error);
  if (!error.empty()) {
    AddNote("client not started", QString::fromStdString(error));
    return false;
  }
  const QString program = client_->text();
  const QString shown = QString::fromStdString(ShownLaunchLine(settings_, nullptr));
  // Checked before either way of starting, so both report a program that cannot run alike.
  if (!QFileInfo(program).isExecutable()) {
    AddNote("client not started", "cannot run " + program);
    return false;
  }
  if (!quitWithClient_) {
    // Detached: the client lives on its own and ends by itself once the lobby window is gone.
    qint64 pid = 0;
    const bool ok =
        QProcess::startDetached(program, {QString::fromStdString(line)}, QFileInfo(program).absolutePath(), &pid);
    if (ok) AddNote("client started", QString("pid %1: %2").arg(pid).arg(shown));
    else AddNote("client not started", "cannot run " + program);
    return ok;
  }
  if (child_ && child_->state() != QProcess::NotRunning) {
    AddNote("client not started", "the client started before is still running");
    return false;
  }
  // One client, bound to this lobby: it ends when the lobby ends, however the lobby ends, and
  // the lobby ends when it does.
  child_ = new QProcess(this);
  // Forwarded channels put the client's own output on the lobby's standard output beside the
  // "lobby:" lines.
  child_->setProcessChannelMode(QProcess::ForwardedChannels);
  child_->setWorkingDirectory(QFileInfo(program).absolutePath());
  // Runs in the child before the program starts: Linux sends it SIGTERM when the parent dies, so
  // even a killed lobby takes the client with it.
  child_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  QObject::connect(child_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    const bool crashed = status == QProcess::CrashExit;
    AddNote("client ended", crashed ? QString("crashed") : QString("exit code %1").arg(code));
    // The client's exit code becomes the lobby's, and a crash gives 1, so scripts can see how the
    // client ended.
    QApplication::exit(crashed ? 1 : code);
  });
  child_->start(program, {QString::fromStdString(line)});
  // Blocks, by default for up to 30 seconds, until the program runs or fails to start.
  if (!child_->waitForStarted()) {
    AddNote("client not started", "cannot run " + program + ": " + child_->errorString());
    return false;
  }
  AddNote("client started", QString("pid %1: %2").arg(child_->processId()).arg(shown));
  return true;
}
