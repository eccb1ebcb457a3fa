#include "model/single_matrix.h"

#include <cstring>

namespace model {

namespace {

// Four single-precision lanes: the compiler's portable vector type (SSE on x86-64). Multiplying and
// adding lanes rounds each lane as the scalar operations do; the build forbids contracting them.
using Lanes = float __attribute__((vector_size(16)));
constexpr std::size_t LANES = sizeof(Lanes) / sizeof(float);

// c[i] := c[i] + a[i] · b for i < n.
void add_scaled(float* c, const float* a, float b, std::size_t n) {
    const Lanes scale = {b, b, b, b};
    std::size_t i = 0;
    for (; i + LANES <= n; i += LANES) {
        Lanes ci, ai;
        std::memcpy(&ci, c + i, sizeof ci);
        std::memcpy(&ai, a + i, sizeof ai);
        ci = ci + ai * scale;
        std::memcpy(c + i, &ci, sizeof ci);
    }
    for (; i < n; ++i) c[i] = c[i] + a[i] * b;
}

// The rows of each column of a matrix that a product goes through: runs of nonzero elements, with
// gaps of fewer than MIN_GAP zeros kept inside a run (a zero term formed costs less than a run more),
// or the whole column.
struct Span {
    int first, count;  // from 0
};
constexpr int MIN_GAP = 8;

struct ColumnSpans {
    std::vector<Span> spans;
    std::vector<std::size_t> start;  // column j (from 1): spans[start[j - 1]] .. spans[start[j] - 1]
};

ColumnSpans column_spans(const SingleMatrix& a, bool nonzero_only) {
    ColumnSpans cs;
    cs.start.push_back(0);
    for (int j = 1; j <= a.cols(); ++j) {
        if (!nonzero_only) {
            cs.spans.push_back({0, a.rows()});
        } else {
            const float* col = a.column(j);
            int i = 0;
            while (i < a.rows()) {
                while (i < a.rows() && col[i] == 0.0f) ++i;
                if (i == a.rows()) break;
                const int first = i;
                int last = i;  // the last nonzero of the run
                for (++i; i < a.rows() && i - last <= MIN_GAP; ++i)
                    if (col[i] != 0.0f) last = i;
                cs.spans.push_back({first, last - first + 1});
                i = last + 1;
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

SingleMatrix multiply(const SingleMatrix& a, const SingleMatrix& b, ProductTerms terms) {
    const bool nonzero_only = terms == ProductTerms::NonZero && a.finite() && b.finite();
    const ColumnSpans spans = column_spans(a, nonzero_only);
    SingleMatrix c(a.rows(), b.cols());
    for (int j = 1; j <= b.cols(); ++j) {
        float* cj = c.column(j);
        for (int k = 1; k <= a.cols(); ++k) {
            const float bkj = b(k, j);
            if (nonzero_only && bkj == 0.0f) continue;
            const float* ak = a.column(k);
            for (std::size_t s = spans.start[static_cast<std::size_t>(k - 1)]; s < spans.start[static_cast<std::size_t>(k)]; ++s) {
                const Span& span = spans.spans[s];
                add_scaled(cj + span.first, ak + span.first, bkj, static_cast<std::size_t>(span.count));
            }
        }
    }
    return c;
}

SingleMatrix transpose(const SingleMatrix& a) {
    SingleMatrix t(a.cols(), a.rows());
    for (int j = 1; j <= a.cols(); ++j)
        for (int i = 1; i <= a.rows(); ++i) t(j, i) = a(i, j);
    return t;
}

}  // namespace model
