#include "engine/translation_stream.h"

#include "engine/redraft.h"
#include "engine/translation.h"
#include "engine/translation_pass.h"

namespace tolvaret {
namespace {

// Only the English redraft changes the translation, and it needs all of it.
bool RedraftsWholeText(const StreamOptions& options) {
  return options.twoPass && options.direction == LapineToEnglish &&
         options.text == StreamedText::kTranslation;
}

}  // namespace

TranslationStream::TranslationStream(const WordList& list, StreamOptions options)
    : list_(list), options_(options), decoder_(options.skipByteOrderMark) {}

void TranslationStream::Feed(std::string_view piece, std::string& out) {
  if (options_.encoding == TextEncoding::kUtf8) {
    decoder_.Decode(piece, pending_);
  } else {
    pending_.append(piece);
  }
  Process(out);
}

void TranslationStream::Finish(std::string& out) {
  if (options_.encoding == TextEncoding::kUtf8) decoder_.Finish(pending_);
  // The space that ends every normalised text is its own normalised form.
  pending_ += ' ';
  Process(out);
  if (RedraftsWholeText(options_)) {
    Emit(RedraftEnglishOutput(redraftInput_), out);
    std::string().swap(redraftInput_);
  }
}

void TranslationStream::Process(std::string& out) {
  pending_.resize(normalisedLength_ +
                  internal::NormalisePiece(pending_.data() + normalisedLength_,
                                           pending_.size() - normalisedLength_, inRejectedRun_));
  normalisedLength_ = pending_.size();
  if (options_.text == StreamedText::kNormalisedText) {
    Emit(pending_, out);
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
    redraftInput_ += translation;
  } else {
    Emit(translation, out);
  }
}

void TranslationStream::Emit(std::string_view bytes, std::string& out) const {
  if (options_.encoding == TextEncoding::kUtf8) {
    AppendUtf8FromWindows1252(bytes, out);
  } else {
    out.append(bytes);
  }
}

}  // namespace tolvaret
