/*
 * Finds which byte-work paths the processor can run, picks one, and lets a scoped override replace
 * the pick. The detected list and the choice each stay in a function-local static, so changing
 * TOLVARET_CPU after the first choice has no effect. The override is an atomic that
 * ActiveVectorPath() looks at before it falls back on the choice.
 */
#include "engine/vector_path.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace tolvaret::internal {
namespace {

// Indexed by the path's number: the order must stay that of VectorPath, since Choose() casts a
// position here back to a path.
constexpr std::array<std::string_view, 4> kNames = {"portable", "sse2", "avx2", "avx512"};

// The paths this processor can run, narrowest first.
std::vector<VectorPath> FindRunnablePaths() {
  std::vector<VectorPath> paths = {VectorPath::kPortable};
#ifdef __SSE2__
  paths.push_back(VectorPath::kSse2);
#endif
#ifdef TOLVARET_WIDE_VECTOR_PATHS
  __builtin_cpu_init();
  const bool bits = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  if (!bits || !__builtin_cpu_supports("avx2")) return paths;
  paths.push_back(VectorPath::kAvx2);
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt")) {
    paths.push_back(VectorPath::kAvx512);
  }
#endif
  return paths;
}

VectorPath Choose() {
  const VectorPath widest = RunnableVectorPaths().back();
  const char* named = std::getenv("TOLVARET_CPU");
  if (named == nullptr) return widest;
  const auto found = std::find(kNames.begin(), kNames.end(), std::string_view(named));
  if (found == kNames.end()) return widest;
  // "avx512" stands at 3, so where the widest path is kAvx2 (2) the minimum is kAvx2; "sse2" at 1
  // gives kSse2 there.
  return std::min(widest, static_cast<VectorPath>(found - kNames.begin()));
}

// The forced path's number, or -1 when none is forced.
std::atomic<int> forced{-1};

}  // namespace

std::string_view NameOf(VectorPath path) { return kNames[static_cast<std::size_t>(path)]; }

std::span<const VectorPath> RunnableVectorPaths() {
  static const std::vector<VectorPath> paths = FindRunnablePaths();
  return paths;
}

VectorPath ChosenVectorPath() {
  static const VectorPath chosen = Choose();
  return chosen;
}

VectorPath ActiveVectorPath() {
  const int path = forced.load(std::memory_order_relaxed);
  return path < 0 ? ChosenVectorPath() : static_cast<VectorPath>(path);
}

// Keeps what was forced before, -1 included, so nested overrides undo themselves when destroyed in
// reverse order.
ForcedVectorPath::ForcedVectorPath(VectorPath path)
    : before_(forced.exchange(static_cast<int>(path), std::memory_order_relaxed)) {}

ForcedVectorPath::~ForcedVectorPath() { forced.store(before_, std::memory_order_relaxed); }

}  // namespace tolvaret::internal
