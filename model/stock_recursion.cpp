/*
 * Projects stock rows forward. Recursion bundles the arguments so that one inline body, recur, can
 * be compiled both with the AVX/FMA target and without it. project_stock_rows cleans the vector
 * state, then picks a variant from `how` and a run-time processor check. Each row reads the
 * previous unrounded x through the columns of a, adds recruits when they are given, and stores the
 * rounded stocks.
 */
#include "model/stock_recursion.h"

#include <cmath>

#include "platform/core/vector_unit.h"

namespace model {

namespace {

// Holds references and pointers to the caller's data, so it is valid only for the duration of one
// project_stock_rows call.
struct Recursion {
    int32_t n;
    int32_t rows;
    const float* a;
    std::size_t lda;
    const StageVector& initial;
    const StageVector* recruits;
    StockRows& stocks;
};

// The recursion itself. Four stages are summed side by side (each sum still in its own order of
// j), which keeps the processor busy while each sum waits for its previous step. Compiled twice:
// with the fused multiply-add instruction inline, and for the library's fmaf.
[[gnu::always_inline]] inline void recur(const Recursion& p) {
    const int32_t n = p.n;
    // These fixed buffers require n ≤ MAX_STAGES.
    float x[state::MAX_STAGES];
    float next[state::MAX_STAGES];
    for (int32_t i = 0; i < n; ++i) {
        x[i] = p.initial(i + 1);
        p.stocks(1, i + 1) = NINT(x[i]);
    }
    // With rows below 2, only row 1 (the rounded initial stocks) is written.
    for (int32_t r = 2; r <= p.rows; ++r) {
        int32_t i = 0;
        for (; i + 4 <= n; i += 4) {
            // Column i of a holds the coefficients of stage i + 1, so c0[j] is a(j + 1, i + 1).
            const float* c0 = p.a + static_cast<std::size_t>(i) * p.lda;
            const float* c1 = c0 + p.lda;
            const float* c2 = c1 + p.lda;
            const float* c3 = c2 + p.lda;
            float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
            for (int32_t j = 0; j < n; ++j) {
                const float xj = x[j];
                // Each sum runs over j in the same order as the tail loop, so grouping by four
                // leaves the bits unchanged; with n = 6, stages 1–4 go through this loop and
                // stages 5–6 through the tail loop.
                s0 = __builtin_fmaf(xj, c0[j], s0);
                s1 = __builtin_fmaf(xj, c1[j], s1);
                s2 = __builtin_fmaf(xj, c2[j], s2);
                s3 = __builtin_fmaf(xj, c3[j], s3);
            }
            next[i] = s0;
            next[i + 1] = s1;
            next[i + 2] = s2;
            next[i + 3] = s3;
        }
        for (; i < n; ++i) {
            const float* c = p.a + static_cast<std::size_t>(i) * p.lda;
            float s = 0.0f;
            for (int32_t j = 0; j < n; ++j) s = __builtin_fmaf(x[j], c[j], s);
            next[i] = s;
        }
        // x is replaced only after every next(i) has been formed, because each next(i) reads the
        // whole of the old x.
        for (i = 0; i < n; ++i) {
            x[i] = p.recruits != nullptr ? next[i] + (*p.recruits)(i + 1) : next[i];
            p.stocks(r, i + 1) = NINT(x[i]);
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Marks that the instruction variant exists, so the branch that calls it is compiled only on these
// targets.
#define DROVENA_FMA_TARGET 1
[[gnu::target("avx,fma")]] void recur_with_instruction(const Recursion& p) { recur(p); }
#endif

void recur_with_library(const Recursion& p) { recur(p); }

}  // namespace

void project_stock_rows(int32_t n, int32_t rows, const float* a, std::size_t lda, const StageVector& initial,
                        const StageVector* recruits, StockRows& stocks, ProductSums how) {
    core::clean_vector_state();
    const Recursion p{n, rows, a, lda, initial, recruits, stocks};
#ifdef DROVENA_FMA_TARGET
    // Library always takes the library path; Automatic and Instruction both fall back to it when
    // the processor lacks FMA.
    if (how != ProductSums::Library && core::processor_has_fma()) {
        recur_with_instruction(p);
        return;
    }
#endif
    (void)how;
    recur_with_library(p);
}

}  // namespace model
