#include "tolvaret/translation_stream.h"

#include "tolvaret/redraft.h"
#include "tolvaret/translation.h"
#include "engine/normalise.h"

namespace tolvaret {
namespace {

// Only the English redraft changes the translation, and it needs all of it.
bool RedraftsWholeText(const StreamOptions& options) {
  return options.twoPass && options.direction == LapineToEnglish &&
         options.text == StreamedText::kTranslation;
}

}  // namespace

TranslationStream::TranslationStream(const WordList& list, StreamOptions options, OutputSink write)
    : list_(list), options_(options), write_(std::move(write)), decoder_(options.skipByteOrderMark) {}

void TranslationStream::Feed(std::string_view piece) {
  if (options_.encoding == TextEncoding::kUtf8) {
    decoder_.Decode(piece, pending_);
  } else {
    pending_.append(piece);
  }
  Process();
}

void TranslationStream::Finish() {
  if (options_.encoding == TextEncoding::kUtf8) decoder_.Finish(pending_);
  // The space that ends every normalised text is its own normalised form.
  pending_ += ' ';
  Process();
  if (RedraftsWholeText(options_)) {
    std::string redrafted = RedraftEnglishOutput(JoinTranslation());
    // In pieces, so that the converted output is never a second copy of it all.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t start = 0; start < redrafted.size(); start += kPiece) {
      Emit(std::string_view(redrafted).substr(start, kPiece));
    }
  }
}

void TranslationStream::Process() {
  pending_.resize(normalisedLength_ +
                  internal::NormalisePiece(pending_.data() + normalisedLength_,
                                           pending_.size() - normalisedLength_, inRejectedRun_));
  normalisedLength_ = pending_.size();
  if (options_.text == StreamedText::kNormalisedText) {
    Emit(pending_);
    pending_.clear();
    normalisedLength_ = 0;
    return;
  }
  // Tokens end at a space, and each is translated on its own: the text up to the
  // last space is whole tokens, and the rest waits for the piece that ends it.
  const std::size_t lastSpace = pending_.rfind(' ');
  if (lastSpace == std::string::npos) return;
  const std::size_t whole = lastSpace + 1;
  std::string translation =
      TranslateNormalisedText(pending_.substr(0, whole), options_.direction, list_, false).translation;
  pending_.erase(0, whole);
  normalisedLength_ = pending_.size();
  if (RedraftsWholeText(options_)) {
    translated_.push_back(std::move(translation));
  } else {
    Emit(translation);
  }
}

std::string TranslationStream::JoinTranslation() {
  std::size_t size = 0;
  for (const std::string& piece : translated_) size += piece.size();
  std::string whole;
  whole.reserve(size);
  for (std::string& piece : translated_) {
    whole += piece;
    std::string().swap(piece);
  }
  translated_.clear();
  return whole;
}

void TranslationStream::Emit(std::string_view bytes) {
  if (bytes.empty()) return;
  if (options_.encoding == TextEncoding::kWindows1252) {
    write_(bytes);
    return;
  }
  encoded_.clear();
  AppendUtf8FromWindows1252(bytes, encoded_);
  write_(encoded_);
}

}  // namespace tolvaret
