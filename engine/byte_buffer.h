// A growable run of bytes for buffers that are written through a pointer as soon
// as they have room: unlike std::string, making room never fills it with zeros
// that the writer then overwrites.
#ifndef TOLVARET_ENGINE_BYTE_BUFFER_H_
#define TOLVARET_ENGINE_BYTE_BUFFER_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace tolvaret::internal {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(ByteBuffer&& other) noexcept
      : bytes_(std::move(other.bytes_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {bytes_.get(), size_}; }

  // Writable room for `needed` bytes after the content, which stays. The bytes
  // there are undefined until written; Extend makes them part of the content.
  char* Room(std::size_t needed) {
    if (capacity_ - size_ < needed) Grow(needed);
    return bytes_.get() + size_;
  }

  // Adds to the content the first `count` bytes of the room last made.
  void Extend(std::size_t count) { size_ += count; }

  // Lets `write` put at most `most` bytes after the content, given a pointer to
  // them, and adds as many as it returns.
  template <typename Write>
  void AppendWritten(std::size_t most, Write write) {
    Extend(write(Room(most)));
  }

  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    Extend(bytes.size());
  }

  // Keeps the first `size` bytes, at most the content; the room stays.
  void Truncate(std::size_t size) { size_ = std::min(size, size_); }

  void Clear() { size_ = 0; }

 private:
  // Doubles the capacity, or more when `needed` asks for more.
  void Grow(std::size_t needed) {
    const std::size_t capacity = std::max(capacity_ * 2, size_ + needed);
    // Left uninitialised, as make_unique_for_overwrite would, which the standard
    // library of Emscripten's compiler lacks.
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
    bytes_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_BYTE_BUFFER_H_
