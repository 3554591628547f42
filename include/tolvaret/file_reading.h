// Reading a whole file, and the error for a file that cannot be read.
#ifndef TOLVARET_FILE_READING_H_
#define TOLVARET_FILE_READING_H_

#include <stdexcept>
#include <string>

namespace tolvaret {

// Thrown when a file (a word list, a text to translate) cannot be opened or read,
// a folder included. Its message is exactly "Cannot open file NAME", NAME as the
// caller gave it.
class FileOpenError : public std::runtime_error {
 public:
  explicit FileOpenError(const std::string& fileName);
};

// The whole contents of a file, read in binary. Throws FileOpenError.
std::string ReadFileBytes(const std::string& fileName);

}  // namespace tolvaret

#endif  // TOLVARET_FILE_READING_H_
