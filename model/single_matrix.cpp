#include "model/single_matrix.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/vector_unit.h"

namespace model {

namespace {

// Single-precision lanes: the compiler's portable vector types, four (SSE on x86-64) and eight
// (AVX, used where the processor has it). Multiplying and adding lanes rounds each lane as the
// scalar operations do; the build forbids contracting them, and AVX has no fused form of its own.
using Lanes = float __attribute__((vector_size(16)));
using WideLanes = float __attribute__((vector_size(32)));
constexpr std::size_t LANES = sizeof(Lanes) / sizeof(float);

// c[i] := c[i] + a[i] · b for i < n, V lanes at a time.
template <class V>
[[gnu::always_inline]] inline void add_scaled(float* c, const float* a, float b, std::size_t n) {
    constexpr std::size_t lanes = sizeof(V) / sizeof(float);
    std::size_t i = 0;
    if (n >= lanes) {
        V scale;
        for (std::size_t l = 0; l < lanes; ++l) scale[l] = b;
        for (; i + lanes <= n; i += lanes) {
            V ci, ai;
            std::memcpy(&ci, c + i, sizeof ci);
            std::memcpy(&ai, a + i, sizeof ai);
            ci = ci + ai * scale;
            std::memcpy(c + i, &ci, sizeof ci);
        }
    }
    for (; i < n; ++i) c[i] = c[i] + a[i] * b;
}

// The rows of each column of a matrix that a product goes through: the blocks of BLOCK rows that
// hold a nonzero element, neighbouring blocks joined into one run (the zero terms formed inside a
// run cost less than the search for them), or the whole column.
struct Span {
    int first, count;  // from 0
};
constexpr int BLOCK = 8;

struct ColumnSpans {
    std::vector<Span> spans;
    std::vector<std::size_t> start;  // column j (from 1): spans[start[j - 1]] .. spans[start[j] - 1]
};

// Some element of x[0..n) other than ±0.
bool any_nonzero(const float* x, int n) {
    uint32_t bits = 0;
    for (int i = 0; i < n; ++i) {
        uint32_t b;
        std::memcpy(&b, x + i, sizeof b);
        bits |= b << 1;  // the sign bit left out
    }
    return bits != 0;
}

ColumnSpans column_spans(const SingleMatrix& a, bool nonzero_only) {
    ColumnSpans cs;
    cs.start.reserve(static_cast<std::size_t>(a.cols()) + 1);
    cs.start.push_back(0);
    for (int j = 1; j <= a.cols(); ++j) {
        if (!nonzero_only) {
            cs.spans.push_back({0, a.rows()});
        } else {
            const float* col = a.column(j);
            bool open = false;
            for (int first = 0; first < a.rows(); first += BLOCK) {
                const int n = std::min(BLOCK, a.rows() - first);
                if (!any_nonzero(col + first, n)) {
                    open = false;
                } else if (open) {
                    cs.spans.back().count += n;
                } else {
                    cs.spans.push_back({first, n});
                    open = true;
                }
            }
        }
        cs.start.push_back(cs.spans.size());
    }
    return cs;
}

}  // namespace

bool SingleMatrix::finite() const {
    // x − x is 0 for a finite x and NaN for an infinity or a NaN; the sums of the differences stay
    // 0 until one is NaN.
    Lanes sum = {};
    std::size_t i = 0;
    for (; i + LANES <= v_.size(); i += LANES) {
        Lanes v;
        std::memcpy(&v, v_.data() + i, sizeof v);
        sum = sum + (v - v);
    }
    float rest = 0.0f;
    for (; i < v_.size(); ++i) rest = rest + (v_[i] - v_[i]);
    for (std::size_t l = 0; l < LANES; ++l) rest = rest + sum[l];
    return rest == 0.0f;
}

namespace {

// c += a · b through the spans of a's columns, V lanes at a time (c starts at +0).
template <class V>
[[gnu::always_inline]] inline void accumulate(const SingleMatrix& a, const SingleMatrix& b, const ColumnSpans& spans,
                                              bool nonzero_only, SingleMatrix& c) {
    for (int j = 1; j <= b.cols(); ++j) {
        float* cj = c.column(j);
        const float* bj = b.column(j);
        for (int k = 1; k <= a.cols(); ++k) {
            const float bkj = bj[k - 1];
            if (nonzero_only && bkj == 0.0f) continue;
            const float* ak = a.column(k);
            const std::size_t end = spans.start[static_cast<std::size_t>(k)];
            for (std::size_t s = spans.start[static_cast<std::size_t>(k - 1)]; s < end; ++s) {
                const Span span = spans.spans[s];
                add_scaled<V>(cj + span.first, ak + span.first, bkj, static_cast<std::size_t>(span.count));
            }
        }
    }
}

void accumulate_4(const SingleMatrix& a, const SingleMatrix& b, const ColumnSpans& spans, bool nonzero_only,
                  SingleMatrix& c) {
    accumulate<Lanes>(a, b, spans, nonzero_only, c);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] void accumulate_8(const SingleMatrix& a, const SingleMatrix& b, const ColumnSpans& spans,
                                          bool nonzero_only, SingleMatrix& c) {
    accumulate<WideLanes>(a, b, spans, nonzero_only, c);
}
#else
void accumulate_8(const SingleMatrix& a, const SingleMatrix& b, const ColumnSpans& spans, bool nonzero_only,
                  SingleMatrix& c) {
    accumulate<WideLanes>(a, b, spans, nonzero_only, c);
}
#endif

}  // namespace

SingleMatrix multiply(const SingleMatrix& a, const SingleMatrix& b, ProductTerms terms, ProductLanes lanes) {
    const bool nonzero_only = terms == ProductTerms::NonZero && a.finite() && b.finite();
    const ColumnSpans spans = column_spans(a, nonzero_only);
    SingleMatrix c(a.rows(), b.cols());
    static const bool avx = core::processor_has_avx();
    if (avx && lanes == ProductLanes::Widest) accumulate_8(a, b, spans, nonzero_only, c);
    else accumulate_4(a, b, spans, nonzero_only, c);
    return c;
}

SingleMatrix transpose(const SingleMatrix& a) {
    SingleMatrix t(a.cols(), a.rows());
    for (int j = 1; j <= a.cols(); ++j)
        for (int i = 1; i <= a.rows(); ++i) t(j, i) = a(i, j);
    return t;
}

}  // namespace model
