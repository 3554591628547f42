#include "tolvaret/parallel_translation.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/byte_buffer.h"
#include "engine/redraft_stream.h"
#include "tolvaret/encoding.h"

namespace tolvaret {
namespace {

// What the reader reads at once: a pipe's reads return less, a file's no more.
constexpr std::size_t kReadBlock = std::size_t{1} << 20;

// One piece of the text and its result.
struct Piece {
  internal::ByteBuffer source;
  std::string result;
  bool first = false;  // the text's start, where a byte-order mark may stand
  bool last = false;   // the text's end
  bool done = false;
};

// How every piece is translated: what a whole-text stream does, but for the
// English redraft, which reads across pieces: the pieces leave it, in
// Windows-1252, to one redraft that follows them in order.
struct PieceTranslation {
  const WordList& list;
  StreamOptions options;
  ParallelResult which;
  bool redraftsInOrder;

  void Translate(Piece& piece) const {
    StreamOptions stream = options;
    stream.skipByteOrderMark = options.skipByteOrderMark && piece.first;
    std::string_view source = piece.source.view();
    std::string decoded;
    if (redraftsInOrder) {
      stream.twoPass = false;
      if (options.encoding == TextEncoding::kUtf8) {
        // A piece ends after a space, which no UTF-8 sequence holds: it decodes alone.
        Utf8Decoder decoder(stream.skipByteOrderMark);
        decoder.Decode(source, decoded);
        if (piece.last) decoder.Finish(decoded);
        source = decoded;
        stream.encoding = TextEncoding::kWindows1252;
      }
    }
    const OutputSink sink = [&piece](std::string_view bytes) { piece.result.append(bytes); };
    TranslationStream translation(list, stream,
                                  which == ParallelResult::kTranslation ? StreamOutputs{.translation = sink}
                                                                        : StreamOutputs{.normalisedText = sink});
    translation.Feed(source);
    // Only the text's end has the final space; a piece before it ends after one.
    if (piece.last) translation.Finish();
  }
};

// The threads that translate pieces, and the pieces on their way, in order.
class Jobs {
 public:
  Jobs(const PieceTranslation& translation, unsigned threads) : translation_(translation), most_(2 * threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  }

  ~Jobs() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    workWaiting_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Hands `piece` to the threads, then gives `take` the results of the pieces
  // done in order, waiting while too many are on their way.
  template <typename Take>
  void Submit(std::unique_ptr<Piece> piece, const Take& take) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      waiting_.push_back(piece.get());
      inOrder_.push_back(std::move(piece));
    }
    workWaiting_.notify_one();
    TakeDone(take, most_);
  }

  // A piece to fill: one whose result has been given on, with the room its
  // bytes took, or a new one. Reusing the room spares the reading thread the
  // page faults of fresh memory, which left it the one busy thread.
  std::unique_ptr<Piece> Spare() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return std::make_unique<Piece>();
    std::unique_ptr<Piece> piece = std::move(spare_.back());
    spare_.pop_back();
    return piece;
  }

  // Gives `take` the results of all the pieces, in order.
  template <typename Take>
  void Drain(const Take& take) {
    TakeDone(take, 0);
  }

 private:
  void Work() {
    for (;;) {
      Piece* piece = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        workWaiting_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        piece = waiting_.front();
        waiting_.pop_front();
      }
      std::exception_ptr failure;
      try {
        translation_.Translate(*piece);
      } catch (...) {
        failure = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        piece->done = true;
        if (failure && !failure_) failure_ = failure;
      }
      pieceDone_.notify_all();
    }
  }

  // Gives `take` the results of the first pieces once done, until no more than
  // `left` are on their way; throws what a translation threw.
  template <typename Take>
  void TakeDone(const Take& take, std::size_t left) {
    for (;;) {
      std::unique_ptr<Piece> piece;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        pieceDone_.wait(lock, [&] {
          return failure_ || inOrder_.size() <= left || inOrder_.front()->done;
        });
        if (failure_) std::rethrow_exception(failure_);
        if (inOrder_.size() <= left && (inOrder_.empty() || !inOrder_.front()->done)) return;
        piece = std::move(inOrder_.front());
        inOrder_.pop_front();
      }
      take(piece->result);
      piece->source.Clear();
      piece->result.clear();
      piece->done = false;
      const std::lock_guard<std::mutex> lock(mutex_);
      spare_.push_back(std::move(piece));
    }
  }

  const PieceTranslation& translation_;
  const std::size_t most_;  // pieces on their way at once: each thread's, and as many waiting
  std::mutex mutex_;
  std::condition_variable workWaiting_;
  std::condition_variable pieceDone_;
  std::deque<Piece*> waiting_;                 // not yet taken by a thread
  std::deque<std::unique_ptr<Piece>> inOrder_;  // every piece not yet given on
  std::vector<std::unique_ptr<Piece>> spare_;   // given on, to be filled again
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Reads the next bytes of the source text onto the end of `source`; false at
// the text's end.
bool ReadMore(const SourceReader& read, internal::ByteBuffer& source) {
  const std::size_t got = read(source.Room(kReadBlock), kReadBlock);
  source.Extend(got);
  return got > 0;
}

// Where the bytes of `text` after `from` hold their last space, and one past it;
// 0 when they hold none.
std::size_t AfterLastSpace(std::string_view text, std::size_t from) {
  for (std::size_t i = text.size(); i > from; --i) {
    if (text[i - 1] == ' ') return i;
  }
  return 0;
}

// Reads the next piece of the source text onto `piece`, which holds the bytes
// that the piece before it left, to `pieceSize` bytes or more, and moves what
// follows its last space to `rest`; false when the piece reaches the text's end.
bool ReadPiece(const SourceReader& read, std::size_t pieceSize, internal::ByteBuffer& piece,
               internal::ByteBuffer& rest) {
  bool more = true;
  while (more && piece.size() < pieceSize) more = ReadMore(read, piece);
  // A piece ends after a space; a token longer than a piece makes it longer.
  std::size_t cut = more ? AfterLastSpace(piece.view(), 0) : piece.size();
  while (cut == 0 && more) {
    const std::size_t searched = piece.size();
    more = ReadMore(read, piece);
    cut = more ? AfterLastSpace(piece.view(), searched) : piece.size();
  }
  rest.Clear();
  rest.Append(piece.view().substr(cut));
  piece.Truncate(cut);
  return more || !rest.empty();
}

// Reads the text and writes it in one stream, as a single job does.
void TranslateInOneJob(const WordList& list, const StreamOptions& options, ParallelResult which,
                       const SourceReader& read, const OutputSink& write) {
  TranslationStream stream(list, options,
                           which == ParallelResult::kTranslation ? StreamOutputs{.translation = write}
                                                                 : StreamOutputs{.normalisedText = write});
  while (const std::size_t got = read(stream.Room(kReadBlock), kReadBlock)) stream.Commit(got);
  stream.Finish();
}

}  // namespace

void TranslateInParallel(const WordList& list, const StreamOptions& options, ParallelResult which,
                         const SourceReader& read, const OutputSink& write, unsigned jobs, std::size_t pieceSize) {
  if (jobs <= 1) return TranslateInOneJob(list, options, which, read, write);
  const bool redraftsInOrder =
      which == ParallelResult::kTranslation && internal::RedraftsTranslation(options.direction, options.twoPass);
  const PieceTranslation translation{list, options, which, redraftsInOrder};
  internal::RedraftStream redraft;
  const auto give = [&](std::string_view result) {
    if (result.empty()) return;
    write(redraftsInOrder && options.encoding == TextEncoding::kUtf8 ? Utf8FromWindows1252(result) : result);
  };
  const auto take = [&](std::string_view result) { give(redraftsInOrder ? redraft.Redraft(result) : result); };
  {
    Jobs threads(translation, jobs);
    internal::ByteBuffer rest;
    for (bool first = true, last = false; !last; first = false) {
      std::unique_ptr<Piece> piece = threads.Spare();
      piece->source.Append(rest.view());
      last = !ReadPiece(read, pieceSize, piece->source, rest);
      piece->first = first;
      piece->last = last;
      threads.Submit(std::move(piece), take);
    }
    threads.Drain(take);
  }
  if (redraftsInOrder) give(redraft.Finish());
}

}  // namespace tolvaret
