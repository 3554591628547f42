#include "tolvaret/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "frontend/messages.h"

namespace tolvaret {
namespace {

// Why a word list file is refused though the system would open it.
enum class Refusal { kNamedPipe = 1, kSocket, kBlockDevice };

class RefusalCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "tolvaret-file"; }
  std::string message(int refusal) const override {
    switch (static_cast<Refusal>(refusal)) {
      case Refusal::kNamedPipe: return "Is a named pipe, not a file";
      case Refusal::kSocket: return "Is a socket, not a file";
      case Refusal::kBlockDevice: return "Is a block device, not a file";
    }
    return "Is not a file";
  }
};

std::error_code Refused(Refusal refusal) {
  static const RefusalCategory category;
  return {static_cast<int>(refusal), category};
}

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

// What a reader that must not wait may not open: anything that could keep a
// read waiting for ever.
std::error_code RefusalOf(mode_t mode) {
  if (S_ISFIFO(mode)) return Refused(Refusal::kNamedPipe);
  if (S_ISSOCK(mode)) return Refused(Refusal::kSocket);
  if (S_ISBLK(mode)) return Refused(Refusal::kBlockDevice);
  return {};
}

// The most bytes reserved ahead for a file by its size: a sparse file claims far
// more than it holds, and a word list's text ends at its first NUL.
constexpr std::size_t kMostReservedAhead = std::size_t{256} << 20;

// The contents of `file` to its end.
std::string ReadAll(InputFile& file) {
  std::string bytes;
  bytes.reserve(std::min(file.RegularSize(), kMostReservedAhead));
  char buffer[1 << 16];
  while (const std::size_t size = file.Read(buffer, sizeof buffer)) bytes.append(buffer, size);
  return bytes;
}

}  // namespace

FileOpenError::FileOpenError(const std::string& fileName, std::error_code reason)
    : std::runtime_error(CannotOpenFileMessage(fileName)), fileName_(fileName), reason_(reason) {}

InputFile::InputFile(const std::string& fileName, FileKinds kinds)
    : name_(fileName),
      // Without waiting for a writer, as a named pipe would have it, until it has been looked at.
      descriptor_(open(fileName.c_str(), O_RDONLY | O_CLOEXEC | (kinds == FileKinds::kWithoutWaiting ? O_NONBLOCK : 0))) {
  if (descriptor_ < 0) throw FileOpenError(fileName, LastSystemError());
  if (kinds == FileKinds::kAny) return;
  struct stat status {};
  std::error_code refusal;
  if (fstat(descriptor_, &status) != 0) refusal = LastSystemError();
  if (!refusal) refusal = RefusalOf(status.st_mode);
  const int flags = refusal ? 0 : fcntl(descriptor_, F_GETFL);
  if (!refusal && (flags < 0 || fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0)) refusal = LastSystemError();
  if (refusal) {
    close(descriptor_);
    throw FileOpenError(fileName, refusal);
  }
}

InputFile::~InputFile() { close(descriptor_); }

std::size_t InputFile::Read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = read(descriptor_, into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FileOpenError(name_, LastSystemError());
  }
}

std::size_t InputFile::RegularSize() const {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return static_cast<std::size_t>(status.st_size);
}

std::string ReadFileBytes(const std::string& fileName) {
  InputFile file(fileName, FileKinds::kAny);
  return ReadAll(file);
}

namespace {

// The texts of word list files one after the other, a block at a time, as
// AppendWordListFile joins them: each ends at its first NUL, and a file's text
// that does not end a line has one ended before the next file's. Each file is
// opened when its turn comes.
class WordListFilesReader {
 public:
  explicit WordListFilesReader(std::span<const std::string> fileNames) : fileNames_(fileNames) {}

  // The next piece of the joined text; empty at its end.
  std::string_view Next() {
    if (!waiting_.empty()) return std::exchange(waiting_, {});
    while (file_ || opened_ < fileNames_.size()) {
      if (!file_) {
        file_.emplace(fileNames_[opened_++], FileKinds::kWithoutWaiting);
        fileStarted_ = false;
      }
      std::size_t size = file_->Read(block_.data(), block_.size());
      const void* nul = std::memchr(block_.data(), '\0', size);
      if (nul != nullptr) size = static_cast<std::size_t>(static_cast<const char*>(nul) - block_.data());
      if (size == 0 || nul != nullptr) file_.reset();
      if (size == 0) continue;
      const std::string_view piece(block_.data(), size);
      const bool endLine = !fileStarted_ && LeavesLineOpen(last_);
      fileStarted_ = true;
      last_ = piece.back();
      if (!endLine) return piece;
      waiting_ = piece;
      return "\n";
    }
    return {};
  }

 private:
  std::span<const std::string> fileNames_;
  std::size_t opened_ = 0;               // files opened so far
  std::optional<InputFile> file_;        // the one being read
  bool fileStarted_ = false;             // whether it has given a byte
  char last_ = '\0';                     // the last byte given; NUL before the first
  std::string_view waiting_;             // a piece to give after the line end before it
  std::array<char, std::size_t{1} << 16> block_;
};

// About how long the files' texts are together, for the room of their lines: a
// sparse file's size claims far more than its text.
std::size_t SizeHint(std::span<const std::string> fileNames) {
  std::size_t total = 0;
  for (const std::string& fileName : fileNames) {
    struct stat status {};
    if (stat(fileName.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      total += std::min(static_cast<std::size_t>(status.st_size), kMostReservedAhead);
    }
  }
  return total;
}

}  // namespace

void LoadWordList(const std::string& fileName, WordList& list,
                  std::span<const TranslationDirection> directions) {
  LoadWordList(std::span(&fileName, 1), list, directions);
}

void LoadWordList(std::span<const std::string> fileNames, WordList& list,
                  std::span<const TranslationDirection> directions) {
  WordListFilesReader reader(fileNames);
  list = WordList([&reader] { return reader.Next(); }, SizeHint(fileNames), directions);
}

}  // namespace tolvaret
