#include "engine/byte_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace tolvaret::internal {
namespace {

// Random edits of a buffer and of a std::string side by side: whatever the buffer
// grows to, what it holds must be what the string holds. Room is asked for both
// past and within the capacity, and filled only in part.
TEST(ByteBufferTest, EditsKeepTheContentAsAStringWould) {
  std::mt19937 random(7);
  auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  ByteBuffer buffer;
  std::string model;
  for (int step = 0; step < 4000; ++step) {
    const std::string piece(below(step % 500 == 0 ? 70000 : 40), static_cast<char>('a' + below(26)));
    // Cleared now and then, so that it grows again from empty.
    switch (below(20) / 6) {
      case 0:
        buffer.Append(piece);
        model += piece;
        break;
      case 1: {
        char* room = buffer.Room(piece.size() + below(30));
        std::memcpy(room, piece.data(), piece.size());
        buffer.Extend(piece.size());
        model += piece;
        break;
      }
      case 2:
        buffer.AppendWritten(piece.size() + 3, [&piece](char* out) {
          std::memcpy(out, piece.data(), piece.size());
          return piece.size();
        });
        model += piece;
        break;
      default:
        buffer.Clear();
        model.clear();
    }
    ASSERT_EQ(buffer.view(), model) << "step " << step;
  }
}

TEST(ByteBufferTest, AMovedFromBufferIsEmptyAndUsable) {
  ByteBuffer buffer;
  buffer.Append("kept");
  ByteBuffer moved(std::move(buffer));
  EXPECT_EQ(moved.view(), "kept");
  EXPECT_TRUE(buffer.empty());
  buffer.Append("again");
  EXPECT_EQ(buffer.view(), "again");
  moved = std::move(buffer);
  EXPECT_EQ(moved.view(), "again");
}

}  // namespace
}  // namespace tolvaret::internal
