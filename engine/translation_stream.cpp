#include "tolvaret/translation_stream.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/as_typed.h"
#include "engine/byte_buffer.h"
#include "engine/normalise.h"
#include "engine/redraft_stream.h"
#include "engine/translation_pass.h"
#include "tolvaret/encoding.h"

namespace tolvaret {
namespace {

// The redraft rewrites the capitals of the pass's own layout; over text kept as
// typed it would change the words and spaces the user typed.
constexpr const char* kAsTypedTwoPass = "text kept as typed takes no two-pass redraft";

}  // namespace

class TranslationStream::Impl {
 public:
  // The most source bytes taken at once: a slice and its results stay in a
  // core's own cache on their way through.
  static constexpr std::size_t kSlice = std::size_t{64} << 10;

  Impl(const WordList& list, StreamOptions options, StreamOutputs outputs)
      : options_(options), outputs_(std::move(outputs)), decoder_(options.skipByteOrderMark) {
    if (!list.IsReadyFor(options.direction)) throw std::invalid_argument("the word list is not ready for the direction");
    if (options.asTyped && options.twoPass) throw std::invalid_argument(kAsTypedTwoPass);
    // The pass, or the layout as typed, runs for what only it gives.
    if (!outputs_.translation && !outputs_.unknownWord) return;
    if (options.asTyped) {
      asTyped_.emplace(list, options.direction, options.encoding, outputs_.translation, outputs_.unknownWord);
      return;
    }
    pass_.emplace(list, options.direction, outputs_.unknownWord);
    if (outputs_.translation && internal::RedraftsTranslation(options.direction, options.twoPass)) redraft_.emplace();
  }

  void Feed(std::string_view piece) {
    // A slice at a time, so that a long piece is never held whole.
    for (std::size_t start = 0; start < piece.size(); start += kSlice) {
      const std::string_view slice = piece.substr(start, kSlice);
      if (asTyped_) {
        asTyped_->Feed(slice);
        if (!outputs_.normalisedText) continue;
      }
      if (options_.encoding == TextEncoding::kUtf8) {
        Decode(slice);
      } else {
        pending_.Append(slice);
      }
      Process();
    }
  }

  char* Room(std::size_t size) {
    if (TakesRoomAsItCame()) {
      raw_.Clear();
      return raw_.Room(size);
    }
    // With the pass's room after it too, so that Process need not grow it again.
    return pending_.Room(size + internal::TranslationPass::kTextRoom);
  }

  void Commit(std::size_t size) {
    if (TakesRoomAsItCame()) {
      Feed(std::string_view(raw_.data(), size));
      return;
    }
    pending_.Extend(size);
    Process();
  }

  void Finish() {
    if (asTyped_) {
      asTyped_->Finish();
      if (!outputs_.normalisedText) return;
    }
    if (options_.encoding == TextEncoding::kUtf8) {
      pending_.AppendWritten(Utf8Decoder::kMostFinished, [&](char* out) { return decoder_.Finish(out); });
    }
    // The space that ends every normalised text is its own normalised form.
    pending_.Append(" ");
    Process();
    if (redraft_) Emit(outputs_.translation, redraft_->Finish());
  }

 private:
  // The source text in its room is taken as it came, to decode or to lay out,
  // rather than straight into `pending_`.
  bool TakesRoomAsItCame() const { return options_.encoding == TextEncoding::kUtf8 || asTyped_.has_value(); }

  // Decodes UTF-8 `piece` onto the end of `pending_`.
  void Decode(std::string_view piece) {
    pending_.AppendWritten(Utf8Decoder::MostDecoded(piece.size()),
                           [&](char* out) { return decoder_.Decode(piece, out); });
  }

  // Gives the results of `pending_`, then drops it: the pass carries what a
  // token it leaves unfinished needs.
  void Process() {
    if (pass_) {
      std::memset(pending_.Room(internal::TranslationPass::kTextRoom), '\0', internal::TranslationPass::kTextRoom);
      const std::string_view output = pass_->Translate(pending_.view());
      Emit(outputs_.translation, redraft_ ? redraft_->Redraft(output) : output);
    }
    if (outputs_.normalisedText) {
      // The pass has read these bytes: they may become their own normalised form.
      const std::size_t length = internal::NormalisePiece(pending_.data(), pending_.size(), normalisedInRejectedRun_);
      Emit(outputs_.normalisedText, std::string_view(pending_.data(), length));
    }
    pending_.Clear();
  }

  // Gives Windows-1252 `bytes` to `sink` in the stream's encoding.
  void Emit(const OutputSink& sink, std::string_view bytes) {
    if (!sink || bytes.empty()) return;
    if (options_.encoding == TextEncoding::kWindows1252) {
      sink(bytes);
      return;
    }
    encoded_.Clear();
    encoded_.AppendWritten(bytes.size() * kMostUtf8PerByte,
                           [&](char* out) { return WriteUtf8FromWindows1252(bytes, out); });
    sink(encoded_.view());
  }

  StreamOptions options_;
  StreamOutputs outputs_;
  Utf8Decoder decoder_;
  std::optional<internal::TranslationPass> pass_;
  std::optional<internal::AsTypedLayout> asTyped_;
  internal::ByteBuffer raw_;      // source text written into Room, still to decode or lay out
  internal::ByteBuffer pending_;  // source text (Windows-1252) not yet taken
  internal::ByteBuffer encoded_;  // room for results converted to UTF-8
  bool normalisedInRejectedRun_ = false;  // the normalised text so far ends in a rejected run
  std::optional<internal::RedraftStream> redraft_;  // follows the pass, when the translation is redrafted
};

TranslationStream::TranslationStream(const WordList& list, StreamOptions options, StreamOutputs outputs)
    : impl_(std::make_unique<Impl>(list, options, std::move(outputs))) {}

TranslationStream::~TranslationStream() = default;
TranslationStream::TranslationStream(TranslationStream&&) noexcept = default;
TranslationStream& TranslationStream::operator=(TranslationStream&&) noexcept = default;

void TranslationStream::Feed(std::string_view piece) { impl_->Feed(piece); }
char* TranslationStream::Room(std::size_t size) { return impl_->Room(size); }
void TranslationStream::Commit(std::size_t size) { impl_->Commit(size); }
void TranslationStream::Finish() { impl_->Finish(); }

}  // namespace tolvaret
