#include "tolvaret/translation_stream.h"

#include <cstring>

#include "engine/fused_pass.h"
#include "engine/normalise.h"
#include "tolvaret/redraft.h"

namespace tolvaret {
namespace {

// Only the English redraft changes the translation, and it needs all of it.
bool RedraftsWholeText(const StreamOptions& options) {
  return options.twoPass && options.direction == LapineToEnglish &&
         options.text == StreamedText::kTranslation;
}

}  // namespace

TranslationStream::TranslationStream(const WordList& list, StreamOptions options, OutputSink write)
    : options_(options),
      write_(std::move(write)),
      decoder_(options.skipByteOrderMark),
      pass_(std::make_unique<internal::FusedPass>(list, options.direction)) {}

TranslationStream::~TranslationStream() = default;
TranslationStream::TranslationStream(TranslationStream&&) noexcept = default;

void TranslationStream::Feed(std::string_view piece) {
  if (options_.encoding == TextEncoding::kUtf8) {
    Decode(piece);
  } else {
    pending_.Append(piece);
  }
  Process();
}

char* TranslationStream::Room(std::size_t size) {
  if (options_.encoding == TextEncoding::kUtf8) {
    raw_.Clear();
    return raw_.Room(size);
  }
  // With the pass's room after it too, so that Process need not grow it again.
  return pending_.Room(size + internal::FusedPass::kTextRoom);
}

void TranslationStream::Commit(std::size_t size) {
  if (options_.encoding == TextEncoding::kUtf8) {
    Decode(std::string_view(raw_.data(), size));
  } else {
    pending_.Extend(size);
  }
  Process();
}

void TranslationStream::Decode(std::string_view piece) {
  pending_.AppendWritten(Utf8Decoder::MostDecoded(piece.size()),
                         [&](char* out) { return decoder_.Decode(piece, out); });
}

void TranslationStream::Finish() {
  if (options_.encoding == TextEncoding::kUtf8) {
    pending_.AppendWritten(Utf8Decoder::kMostFinished, [&](char* out) { return decoder_.Finish(out); });
  }
  // The space that ends every normalised text is its own normalised form.
  pending_.Append(" ");
  Process();
  if (RedraftsWholeText(options_)) {
    std::string redrafted = RedraftEnglishOutput(translated_.view());
    translated_ = ByteBuffer();
    // In pieces, so that the converted output is never a second copy of it all.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t start = 0; start < redrafted.size(); start += kPiece) {
      Emit(std::string_view(redrafted).substr(start, kPiece));
    }
  }
}

void TranslationStream::Process() {
  if (options_.text == StreamedText::kNormalisedText) {
    pending_.Truncate(internal::NormalisePiece(pending_.data(), pending_.size(), inRejectedRun_));
    Emit(pending_.view());
    pending_.Clear();
    return;
  }
  std::memset(pending_.Room(internal::FusedPass::kTextRoom), '\0', internal::FusedPass::kTextRoom);
  const internal::FusedPass::Result result = pass_->TranslateWholeTokens(pending_.view());
  pending_.EraseFront(result.taken);
  if (RedraftsWholeText(options_)) {
    translated_.Append(result.output);
  } else {
    Emit(result.output);
  }
}

void TranslationStream::Emit(std::string_view bytes) {
  if (bytes.empty()) return;
  if (options_.encoding == TextEncoding::kWindows1252) {
    write_(bytes);
    return;
  }
  encoded_.Clear();
  encoded_.AppendWritten(bytes.size() * kMostUtf8PerByte,
                         [&](char* out) { return WriteUtf8FromWindows1252(bytes, out); });
  write_(encoded_.view());
}

}  // namespace tolvaret
