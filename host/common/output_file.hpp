// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace host {

// The file an output named `path` is written to: links followed (also one to a file not
// there yet), so that writing through a link replaces the file it points at, not the link.
std::filesystem::path OutputTarget(const std::filesystem::path& path);

// What stands at `path`, looked at before any output is opened: empty when a file can be
// written there, else why not ("is a folder", "is not a regular file", "cannot be
// written (No such file or directory)"). Nothing is opened, so a FIFO is not touched
// here; whether anyone reads it is seen when it is opened.
std::string OutputRefusal(const std::filesystem::path& path);

// A file the program writes for itself (a recording, the MIDI log and capture, a shot, a
// state file). A regular file is written under a temporary name beside it and put in its
// place by Finish, so that a run refused, failed or stopped halfway leaves an earlier
// file as it was and never a part of a new one. A character device (/dev/null,
// /dev/full, a terminal) and a FIFO that someone reads are written in place, and so is
// whatever a descriptor's name stands for (/dev/stdout, /dev/fd/N), after what is there. Nothing is
// ever opened in a way that waits: a FIFO nobody reads is refused at once.
class OutputFile {
 public:
  // The open file, or null with `reason` saying why not.
  static std::unique_ptr<OutputFile> Open(const std::filesystem::path& path, std::string& reason);
  ~OutputFile();  // discards what was written unless it was finished
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Seekable where the file is (a regular file, /dev/null).
  std::ostream& Stream() { return stream_; }

  // Writes out what is buffered, closes the file and puts it in its place, replacing
  // what was there. False when any byte was lost: the earlier file then stays.
  bool Finish();
  // The same, but never over a file that exists: kTaken leaves this one open, to be
  // finished under another name. For outputs that must not replace anything (F12).
  enum class Placed { kDone, kTaken, kFailed };
  Placed FinishWithoutReplacing(const std::filesystem::path& target);
  // Drops what was written; an earlier file stays as it was.
  void Discard();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);
    bool failed() const { return failed_; }

   protected:
    int_type overflow(int_type c) override;
    int sync() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

   private:
    bool WriteOut();
    int fd_;
    std::vector<char> bytes_;
    bool failed_ = false;
  };

  OutputFile(int fd, std::filesystem::path target, std::filesystem::path temporary);
  bool Close();

  int fd_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty: written in place
  Buffer buffer_;
  std::ostream stream_;
  bool done_ = false;
};

}  // namespace host
