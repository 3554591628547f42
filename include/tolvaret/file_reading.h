// Reading files: a word list loaded from its file, any file's bytes, and the error
// for a file that cannot be read.
#ifndef TOLVARET_FILE_READING_H_
#define TOLVARET_FILE_READING_H_

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tolvaret/export.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// Thrown when a file (a word list, a text to translate) cannot be opened or read,
// a folder included. Its message is exactly "Cannot open file NAME", NAME as the
// caller gave it, as the window shows it; the system's reason comes apart, for the
// terminal.
class TOLVARET_EXPORT FileOpenError : public std::runtime_error {
 public:
  explicit FileOpenError(const std::string& fileName, std::error_code reason = {});

  // The file's name as the caller gave it.
  const std::string& FileName() const { return fileName_; }

  // Why the file could not be read; empty when no reason is known.
  std::error_code Reason() const { return reason_; }

 private:
  std::string fileName_;
  std::error_code reason_;
};

// Which files an InputFile opens.
enum class FileKinds {
  kAny,             // pipes and named pipes too, waited on as they are written
  kWithoutWaiting,  // only a regular file or a character device: never one that could keep a reader waiting
};

// A named file open for reading, closed when it goes.
class TOLVARET_EXPORT InputFile {
 public:
  // Opens `fileName`. Throws FileOpenError with the system's reason, or with
  // kWithoutWaiting at once for a named pipe, a socket or a block device.
  InputFile(const std::string& fileName, FileKinds kinds);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes into `into`: how many it put there, 0 at the end.
  // Throws FileOpenError when the file cannot be read (a folder, at the first read).
  std::size_t Read(char* into, std::size_t size);

  // The size of a regular file, 0 for anything else.
  std::size_t RegularSize() const;

 private:
  std::string name_;
  int descriptor_;
};

// Replaces `list` with the lines of the named word list file (see WordList), made
// ready for `directions`. The file is read to its first NUL byte, where its text
// ends, whatever its size says (a sparse file is what it holds before its first
// hole). It is opened with FileKinds::kWithoutWaiting. Throws FileOpenError, and
// leaves `list` as it was.
TOLVARET_EXPORT void LoadWordList(const std::string& fileName, WordList& list,
                  std::span<const TranslationDirection> directions = kTranslatingDirections);

// LoadWordList of several files, their lines one after the other as if they were
// one file: each file's text ends at its own first NUL, and a last line without a
// line end ends with its file, so that the lines of a later file come later and
// win. Throws FileOpenError for the first file that cannot be read.
TOLVARET_EXPORT void LoadWordList(std::span<const std::string> fileNames, WordList& list,
                  std::span<const TranslationDirection> directions = kTranslatingDirections);

// The whole contents of a file, read in binary. A pipe is read to its end.
// Throws FileOpenError.
TOLVARET_EXPORT std::string ReadFileBytes(const std::string& fileName);

}  // namespace tolvaret

#endif  // TOLVARET_FILE_READING_H_
