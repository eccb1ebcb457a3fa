/*
 * Asks the processor once, on first use, whether it has AVX and FMA, and clears the upper vector
 * register halves where AVX exists; on other processors every answer is false and clearing does
 * nothing.
 */
#include "platform/core/vector_unit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DROVENA_X86 1
#endif

namespace core {

namespace {

#ifdef DROVENA_X86
struct Features {
    bool avx = false;
    bool fma = false;
    Features() {
        __builtin_cpu_init();
        // The compiler's check of AVX includes the system's saving of the registers (XGETBV).
        avx = __builtin_cpu_supports("avx");
        fma = avx && __builtin_cpu_supports("fma");
    }
};

const Features& features() {
    static const Features f;
    return f;
}

// The target attribute lets this one function use an AVX instruction; clean_vector_state calls it
// only after AVX was found.
[[gnu::target("avx")]] void vzeroupper() { _mm256_zeroupper(); }
#endif

}  // namespace

bool processor_has_avx() {
#ifdef DROVENA_X86
    return features().avx;
#else
    return false;
#endif
}

bool processor_has_fma() {
#ifdef DROVENA_X86
    return features().fma;
#else
    return false;
#endif
}

void clean_vector_state() {
#ifdef DROVENA_X86
    if (features().avx) vzeroupper();
#endif
}

}  // namespace core
