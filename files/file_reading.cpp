#include "tolvaret/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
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
// more than its text, which ends at its first NUL.
constexpr std::size_t kMostReservedAhead = std::size_t{256} << 20;

// The contents of `file` to its end, or to its first NUL when `untilNul`.
std::string ReadAll(InputFile& file, bool untilNul) {
  std::string bytes;
  bytes.reserve(std::min(file.RegularSize(), kMostReservedAhead));
  char buffer[1 << 16];
  while (const std::size_t size = file.Read(buffer, sizeof buffer)) {
    const void* nul = untilNul ? std::memchr(buffer, '\0', size) : nullptr;
    if (nul != nullptr) return bytes.append(buffer, static_cast<const char*>(nul) - buffer);
    bytes.append(buffer, size);
  }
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
  return ReadAll(file, false);
}

namespace {

// The text of a word list file: up to its first NUL.
std::string ReadWordListBytes(const std::string& fileName) {
  InputFile file(fileName, FileKinds::kWithoutWaiting);
  return ReadAll(file, true);
}

}  // namespace

void LoadWordList(const std::string& fileName, WordList& list,
                  std::span<const TranslationDirection> directions) {
  list = WordList(ReadWordListBytes(fileName), directions);
}

void LoadWordList(std::span<const std::string> fileNames, WordList& list,
                  std::span<const TranslationDirection> directions) {
  std::string contents;
  for (const std::string& fileName : fileNames) AppendWordListFile(contents, ReadWordListBytes(fileName));
  list = WordList(std::move(contents), directions);
}

}  // namespace tolvaret
