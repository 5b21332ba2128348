// What every screenshot program shares: the process set up to run the table window's start-up
// offscreen with nothing to talk to, a lobby line of a player with no connection, the four
// players a table shows, and the ways to let the window settle and save it.
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "wire/frame_writer.h"

namespace platform {
class Form;
}
struct MainFormWindow;

namespace shots {

// How the process is set up; the setters chain: Options().RealClock().OwnTmp().
struct Options {
  bool virtualClock = true;  // timers and waits on the virtual clock
  // A temp folder of its own: the start-up's single-instance lock must not meet that of another
  // copy of the client run beside it.
  bool privateTmp = false;
  bool webEngine = false;  // the web engine set up to run on this machine
  // Said, after the program's name, when the client ends the program.
  const char* endedWhy = "start-up ended the program, no picture taken";

  Options& RealClock() { return virtualClock = false, *this; }
  Options& OwnTmp() { return privateTmp = true, *this; }
  Options& WebEngine() { return webEngine = true, *this; }
  Options& Ended(const char* why) { return endedWhy = why, *this; }
};

// The process of a screenshot program, from its environment to its data folder. Built first in
// main(); it holds the application object. A message box only prints its prompt and answers 1;
// the client ending the program ends this one with exit code 1.
class Program {
 public:
  Program(int& argc, char** argv, const char* name, const Options& options = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // A data folder of the program's own: site1/iteminfo.xml holds an empty goods catalogue, which
  // is all the start-up's check asks for.
  const std::string& DataFolder() const;
  // Writes bytes to a file below the data folder, making its folders.
  void WriteDataFile(const std::string& relPath, const std::string& bytes) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The lobby line of a player with no connection (type 9) on site 1; the setters chain.
struct LobbyLine {
  std::string account = "dongfeng";
  std::string port = "9000";
  std::string room = "成都麻将 初级场";
  int propParam1 = 0;
  std::string watchedId;  // set: a spectator's line, ending in the watched player's id

  LobbyLine& Account(std::string a) { return account = std::move(a), *this; }
  LobbyLine& Port(std::string p) { return port = std::move(p), *this; }
  LobbyLine& Room(std::string r) { return room = std::move(r), *this; }
  LobbyLine& PropParam1(int v) { return propParam1 = v, *this; }
  LobbyLine& Watching(std::string id) { return watchedId = std::move(id), *this; }
};
// The line with its data in `folder`.
std::string CommandLine(const std::string& folder, const LobbyLine& line = LobbyLine());

// Globals reset, the screen of the given size, the lobby line, and the table window's start-up.
void LoadTable(int width, int height, const std::string& commandLine);
// The table window and its rules window gone, the single-instance lock given back.
void UnloadTable();

// A frame through the receive ring to the dispatcher, then the events it leaves run until quiet.
void Deliver(const Frame& f);

// The four players' names, own seat first.
extern const char* const kNames[4];
// Their names and portraits in the four seat panels.
void ShowPlayers(MainFormWindow& w);

// Runs the pending events a few times over, for what a show or a move leaves to draw.
void Pump();
// Rounds of pending events with 10 real ms between them, for what runs on real time.
void Settle(int rounds = 60);
// Pumps, then saves the form as a PNG; says so on failure.
bool SaveForm(const platform::Form& form, const std::string& path);

}  // namespace shots
