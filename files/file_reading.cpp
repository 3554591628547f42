#include "tolvaret/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// An open file, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// What a word list may not be: anything that could keep a read waiting for ever.
std::error_code RefusalOf(mode_t mode) {
  if (S_ISFIFO(mode)) return Refused(Refusal::kNamedPipe);
  if (S_ISSOCK(mode)) return Refused(Refusal::kSocket);
  if (S_ISBLK(mode)) return Refused(Refusal::kBlockDevice);
  return {};
}

// Reads `fd` to its end, or to its first NUL when `untilNul`. A folder fails at
// the first read.
std::string ReadAll(const Descriptor& file, const std::string& fileName, bool untilNul) {
  struct stat status {};
  std::string bytes;
  if (fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileOpenError(fileName, LastSystemError());
    if (got == 0) return bytes;
    const std::size_t size = static_cast<std::size_t>(got);
    const void* nul = untilNul ? std::memchr(buffer, '\0', size) : nullptr;
    if (nul != nullptr) return bytes.append(buffer, static_cast<const char*>(nul) - buffer);
    bytes.append(buffer, size);
  }
}

// The contents of a word list file up to its first NUL byte.
std::string ReadWordListBytes(const std::string& fileName) {
  // Opened without waiting for a writer, as a named pipe would have it, then looked at.
  const Descriptor file(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) throw FileOpenError(fileName, LastSystemError());
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) throw FileOpenError(fileName, LastSystemError());
  if (const std::error_code refusal = RefusalOf(status.st_mode)) throw FileOpenError(fileName, refusal);
  const int flags = fcntl(file.Get(), F_GETFL);
  if (flags < 0 || fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    throw FileOpenError(fileName, LastSystemError());
  }
  return ReadAll(file, fileName, true);
}

}  // namespace

FileOpenError::FileOpenError(const std::string& fileName, std::error_code reason)
    : std::runtime_error(CannotOpenFileMessage(fileName)), fileName_(fileName), reason_(reason) {}

std::string ReadFileBytes(const std::string& fileName) {
  const Descriptor file(open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) throw FileOpenError(fileName, LastSystemError());
  return ReadAll(file, fileName, false);
}

void LoadWordList(const std::string& fileName, WordList& list,
                  std::span<const TranslationDirection> directions) {
  list = WordList(ReadWordListBytes(fileName), directions);
}

void LoadWordList(std::span<const std::string> fileNames, WordList& list,
                  std::span<const TranslationDirection> directions) {
  std::string contents;
  for (const std::string& fileName : fileNames) {
    // A line end of its own for a last line that has none, or that ends with a
    // lone CR, which the next file's LF would otherwise join.
    if (!contents.empty() && contents.back() != '\n') contents += '\n';
    contents += ReadWordListBytes(fileName);
  }
  list = WordList(contents, directions);
}

}  // namespace tolvaret
