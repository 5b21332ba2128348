// Program services: the raw command line, the program folder, the user's data folder, the
// single-instance lock, the screen size, file tests and the end of the program. Tests replace what
// the machine would give.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The program's arguments joined by one blank (the lobby passes one "$"-separated argument).
std::string CommandLine();
void SetCommandLine(const std::string& line);
// Takes the arguments of main() (without the program name) as the command line.
void SetCommandLineFromArgs(int argc, char** argv);

// Folder of the program, without a trailing separator. On this platform it is read-only: the
// client reads its files there (quick phrases, rules, cursor, plug-ins) and writes none.
std::string AppPath();
void SetAppPath(const std::string& folder);

// The user's own folder, where every file the client writes lives (the hand archive, the stake,
// the match configuration): $XDG_DATA_HOME/<program name>, else ~/.local/share/<program name>,
// without a trailing separator. A folder that is missing is made here, with mode 0700 (so are its
// missing parents); one that cannot be made is said once on stderr, and writes there then fail as
// in any folder that cannot be written. "" when the machine names no such folder.
std::string UserDataPath();
// UserDataPath() and "/" and the name; "" when there is no user's folder, which every file
// service below answers as a file that is not there and cannot be written.
std::string UserDataFile(const std::string& name);

// Takes the named single-instance lock in the temp folder (SingleInstanceFolder()).
enum class InstanceLock {
  kTaken,      // this copy holds it now
  kHeld,       // another running copy holds it
  kCannotMake  // no lock file can be made there: the folder is missing or not writable
};
InstanceLock AcquireSingleInstance(const std::string& name);
void ReleaseSingleInstance();
std::string SingleInstanceFolder();

// Size of the primary screen in pixels; SetScreenSize(w, h) overrides it, (0, 0) undoes that.
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int width, int height);

// Paths may be written with "\": they become "/".
std::string MapPath(const std::string& path);
// True only for an existing regular file at exactly that path; "" is False.
bool FileExists(const std::string& path);
bool DeleteFile(const std::string& path);
// True for an existing folder at that path.
bool DirExists(const std::string& path);
// Creates the folder (one level: its parent must exist); true when it exists afterwards.
bool MakeDir(const std::string& path);
// The whole file; nothing for a missing or unreadable file or one larger than maxBytes.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes);
// Writes the bytes to a scratch file beside the destination and renames it over the destination
// in one step: the destination holds either its old bytes or all the new ones, never a part. A
// symbolic link at the destination is replaced by the file, its target left alone (see
// file_replace.h). False, with the destination untouched and no scratch file left, when that
// cannot be done.
bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// The program's exit statuses. A normal end (the player quits, the lobby closes the client) is
// 0; every kind of refused start has its own, so that whoever started the client can tell why it
// did not run (the README lists them).
enum ExitStatus : int {
  kExitNormal = 0,
  kExitNoDisplay = 2,         // no display named, or the one named cannot be opened
  kExitAlreadyRunning = 3,    // another copy holds the single-instance lock
  kExitNoLockFolder = 4,      // the single-instance lock cannot be made in the temp folder
  kExitNotFromLobby = 5,      // no command line
  kExitBadCommandLine = 6,    // a command line the client cannot use
  kExitNoGoodsCatalogue = 7,  // the lobby's goods catalogue cannot be read
  kExitNoLobby = 8,           // the lobby window the command line names is not there
  kExitStartRefused = 9,      // the game server refused to start the game
  kExitLoginRejected = 10,    // the game server did not accept the account
};

// Ends the program at once with this exit status (nothing after it runs in the program); a
// reason, when given, goes to stderr as one line first. Tests install a handler that records the
// call and its status instead; callers return right after calling it.
void EndProgram(int status = kExitNormal, const std::string& reason = "");
using EndProgramHandler = std::function<void(int status)>;
void SetEndProgramHandler(EndProgramHandler h);  // an empty handler restores the real end

// Qt aborts the program when the application object finds no display. Called before that object
// is made: false, after one line on stderr saying what is missing, when the environment names no
// display and no platform. From then on until DisplayOpened(), a named display that cannot be
// opened ends the program the same way (kExitNoDisplay) instead of aborting it.
bool DisplayNamed();
void DisplayOpened();

// Undoes every override above (command line, program folder, screen size), releases the
// single-instance lock, restores the real end of the program and forgets that the user's folder
// was found missing.
void ResetServices();

}  // namespace platform
