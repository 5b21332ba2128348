/*
 * Sets up a screenshot process and drives the table window inside it. Program's constructor
 * prepares the environment (offscreen platform, optional web engine, optional private TMPDIR)
 * before the QApplication is made. It then installs the end-program and message-box handlers and
 * creates the data folder with its goods catalogue; Impl owns the temp folders and the
 * application. The free functions are used afterwards: LoadTable runs the table's start-up against
 * a line built by CommandLine, Deliver feeds frames to the dispatcher, and ShowPlayers fills the
 * seat panels. Pump, Settle and SaveForm let drawing finish before a PNG is written.
 */
#include "support/shot_client.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/startup.h"
#include "core/globals.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/web_browser.h"
#include "table/main_form.h"
#include "table/xiayu_form.h"
#include "wire/rings.h"

namespace shots {

namespace {
// Kept at namespace scope because the handler lambdas installed below capture nothing; SaveForm
// also starts its failure line with it.
std::string g_name;  // the program's, for its messages
}

struct Program::Impl {
  // Declared in the order they are made: the private temp folder outlives everything made in it.
  std::unique_ptr<QTemporaryDir> tmp;
  std::unique_ptr<QApplication> app;
  // Destroyed first of the three, so the data folder is removed while the application still
  // exists.
  std::unique_ptr<QTemporaryDir> data;
  std::string folder;
};

Program::Program(int& argc, char** argv, const char* name, const Options& options) : impl_(new Impl) {
  g_name = name;
  // The last argument 0 keeps a platform the caller's environment already chose.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (options.webEngine) {
    // Done before the QApplication is made below, as is every environment change this constructor
    // makes ahead of it.
    platform::PrepareWebEngine();
    platform::SetWebEnginePluginPath(MJ_WEB_ENGINE_PLUGIN);
  }
  if (options.privateTmp) {
    // QTemporaryDir replaces the XXXXXX tail with a unique suffix, so copies run side by side get
    // separate folders; TMPDIR is overridden only when the folder was actually made.
    impl_->tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/" + QString::fromUtf8(name) + "-XXXXXX");
    if (impl_->tmp->isValid()) setenv("TMPDIR", impl_->tmp->path().toLocal8Bit().constData(), 1);
  }
  impl_->app = std::make_unique<QApplication>(argc, argv);
  if (options.virtualClock) platform::vclock::Enable();
  // Static so the capture-free end handler can read it; each Program overwrites it with its own
  // reason.
  static std::string endedWhy;
  endedWhy = options.endedWhy;
  platform::SetEndProgramHandler([](int) {
    std::fprintf(stderr, "%s: %s\n", g_name.c_str(), endedWhy.c_str());
    // Exits this process with code 1 instead of returning to the client code that asked to end.
    std::exit(1);
  });
  platform::SetMsgBoxHandler([](const std::string& prompt, int, const std::string&) {
    std::fprintf(stderr, "message box: %s\n", prompt.c_str());
    // Every box gets 1, so start-up goes on without waiting for a click.
    return 1;
  });
  // Made after TMPDIR is set, so with privateTmp it lies inside the private folder.
  impl_->data = std::make_unique<QTemporaryDir>();
  impl_->folder = impl_->data->path().toStdString();
  // The user's folder too is the program's own: a picture run never writes the real one.
  setenv("XDG_DATA_HOME", (impl_->folder + "/user-data").c_str(), 1);
  // Written last, once the data folder exists; the catalogue holds a download element and no
  // goods.
  WriteDataFile("site1/iteminfo.xml", "<goods><download res=\"http://127.0.0.1:9/goods/\"/></goods>");
}

Program::~Program() = default;

const std::string& Program::DataFolder() const { return impl_->folder; }

void Program::WriteDataFile(const std::string& relPath, const std::string& bytes) const {
  const QString path = impl_->data->path() + "/" + QString::fromStdString(relPath);
  // mkpath makes every missing parent, so relPath may name nested folders.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes.data(), qint64(bytes.size()));
}

std::string CommandLine(const std::string& folder, const LobbyLine& line) {
  return line.account + "$pw$127.0.0.1$" + line.port + "$" + line.room + "$9$$0$$$0$$$" +
         std::to_string(line.propParam1) + "$0$1$" + folder + "$" + line.watchedId;
}

void LoadTable(int width, int height, const std::string& commandLine) {
  // Globals are reset first, so a second LoadTable in the same process starts from the same state
  // as the first.
  ResetGlobals();
  platform::SetScreenSize(width, height);
  platform::SetCommandLine(commandLine);
  Form_Load();
}

void UnloadTable() {
  UnloadXiaYu();
  UnloadMainForm();
  // Released last, so a following LoadTable can take the lock again.
  platform::ReleaseSingleInstance();
}

void Deliver(const Frame& f) {
  AppendReceived(std::vector<uint8_t>(f.begin(), f.end()));
  // ReadServerMsg is asked once per frame, so at most one message is decoded before the events
  // run.
  if (ReadServerMsg()) MsgDecode(Rinfo);
  platform::vclock::RunUntilQuiet();
}

const char* const kNames[4] = {"东风不败", "小竹子", "九筒王", "清一色"};

void ShowPlayers(MainFormWindow& w) {
  // One resource picture per seat, loaded as GIF into that seat's portrait control, in the same
  // seat order as kNames.
  const int kPortraits[4] = {191, 401, 195, 404};
  for (int i = 0; i < 4; ++i) {
    w.Nid[i].SetCaption(kNames[i]);
    media::LoadResPic(kPortraits[i], "GIF", w.Tou[i]);
  }
}

void Pump() {
  // Five passes, because handling one batch of events can post more.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Settle(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents();
    // With the default 60 rounds this takes at least 600 real ms.
    platform::SleepMs(10);
  }
}

bool SaveForm(const platform::Form& form, const std::string& path) {
  // Pumps first, so pending paints are in the snapshot.
  Pump();
  const bool ok = form.Snapshot().SavePng(path);
  if (!ok) std::fprintf(stderr, "%s: %s not written\n", g_name.c_str(), path.c_str());
  return ok;
}

}  // namespace shots
