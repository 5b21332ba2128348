// Replacing a file whole: the new bytes go into a scratch file created beside the destination
// (never through a symbolic link, under a name nobody else holds), and only a scratch file that
// was written and closed without an error is renamed over the destination. The rename replaces
// whatever entry stands at the destination's name, a link included, never the link's target. A
// write that fails (a full disk, a size limit, an I/O error) leaves the destination as it was and
// no scratch file behind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();  // an open scratch file that was not committed is discarded
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the scratch file for the destination path ("\" read as "/"); False, with nothing
  // created, when that cannot be done. A scratch file still open from an earlier Open is discarded.
  bool Open(const std::string& path);
  // Appends the bytes. False once any write has failed; later writes then do nothing.
  bool Write(const uint8_t* data, size_t size);
  bool Write(const std::vector<uint8_t>& bytes) { return Write(bytes.data(), bytes.size()); }
  // Closes the scratch file, which may then be read at ScratchPath() before it is committed.
  // False when a write or the close failed; the scratch file is then already removed.
  bool Finish();
  // Finishes the scratch file and renames it over the destination. False, with the destination
  // untouched and the scratch file removed, when any step failed.
  bool Commit();
  // Removes the scratch file; the destination stays as it was.
  void Discard();

  bool IsOpen() const { return !scratch_.empty(); }
  const std::string& ScratchPath() const { return scratch_; }

 private:
  std::string path_, scratch_;
  int fd_ = -1;
  bool failed_ = false;
};

// Removes the scratch files of every ReplacingFile still open, for an end of the program that
// runs no destructor.
void DiscardOpenScratchFiles();

// Removes from the folder (not below it) every regular file named as a scratch file of a
// replacing write ("NAME.~" and eight hex digits) that this program does not hold open: what a
// copy that ended in the middle of a write left. Only for a folder that no other running copy
// writes in, so called once the single-instance lock is held. The number removed.
int RemoveLeftScratchFiles(const std::string& folder);

}  // namespace platform
