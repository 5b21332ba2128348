// Program services: the raw command line, the program folder, the single-instance lock, the
// screen size, file tests and the end of the program. Tests replace what the machine would give.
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

// Folder of the program, without a trailing separator.
std::string AppPath();
void SetAppPath(const std::string& folder);

// Takes the named single-instance lock; False when another running copy holds it.
bool AcquireSingleInstance(const std::string& name);
void ReleaseSingleInstance();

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

// Ends the program at once (nothing after it runs in the program). Tests install a handler that
// records the call instead; callers return right after calling it.
void EndProgram();
using EndProgramHandler = std::function<void()>;
void SetEndProgramHandler(EndProgramHandler h);  // an empty handler restores the real end

// Undoes every override above (command line, program folder, screen size), releases the
// single-instance lock and restores the real end of the program.
void ResetServices();

}  // namespace platform
