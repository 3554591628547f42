// The vector instructions that the pass's byte work runs on: the widest this
// processor has, chosen once, or a narrower one that TOLVARET_CPU names, so that
// every path can be run on a machine that has it.
#ifndef TOLVARET_ENGINE_VECTOR_PATH_H_
#define TOLVARET_ENGINE_VECTOR_PATH_H_

#include <cstdint>
#include <span>
#include <string_view>

// The paths of 32 and 64 bytes exist on x86-64 alone, where each function that
// uses them carries its own target attribute: no file is compiled for a wider
// processor than the build's, so no inline function that other files share is
// ever made with instructions that the processor may lack.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define TOLVARET_WIDE_VECTOR_PATHS 1
#endif

namespace tolvaret::internal {

// Narrowest first: a path can run where any wider one can.
enum class VectorPath : std::uint8_t {
  kPortable,  // eight bytes a word, for any processor
  kSse2,      // 16 bytes (the browser page's WebAssembly SIMD too)
  kAvx2,      // 32 bytes, with BMI1 and BMI2
  kAvx512,    // 64 bytes: AVX-512 F, BW, VL, VBMI and VBMI2, with BMI1, BMI2 and POPCNT
};

// The name TOLVARET_CPU gives the path by: "portable", "sse2", "avx2", "avx512".
std::string_view NameOf(VectorPath path);

// Every path this build and processor can run, narrowest first.
std::span<const VectorPath> RunnableVectorPaths();

// The widest runnable path, or the narrower one that TOLVARET_CPU names (a name
// that is unknown, or wider than the processor allows, is not taken). Decided
// at the first call.
VectorPath ChosenVectorPath();

// The path a pass made now takes: ChosenVectorPath(), unless a ForcedVectorPath
// lives.
VectorPath ActiveVectorPath();

// While it lives, passes that are made take `path`, one of RunnableVectorPaths():
// for the tests and fuzzers that run every path against the literal engine. Not
// for use while other threads make passes.
class ForcedVectorPath {
 public:
  explicit ForcedVectorPath(VectorPath path);
  ~ForcedVectorPath();
  ForcedVectorPath(const ForcedVectorPath&) = delete;
  ForcedVectorPath& operator=(const ForcedVectorPath&) = delete;

 private:
  int before_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_VECTOR_PATH_H_
