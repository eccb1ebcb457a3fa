#include "model/matinv.h"

#include <cstddef>
#include <vector>

#include "platform/core/direct_access.h"
#include "platform/core/scratch.h"
#include "platform/core/units.h"

namespace model {

namespace {

// XINVF for the length of one call: records 1..N hold the right half of the augmented matrix
// [A | I], records N + 1..2N the left half. Deleted when the call ends, whichever way.
class ScratchMatrix {
public:
    explicit ScratchMatrix(int32_t n) : n_(n) {
        // A record has room for 8 N four-byte units; a row of N values fills its start.
        core::UNIT_OPEN(XINVF_UNIT, core::scratch_path("XINVF"), "unknown", "unformatted", "direct", 8 * n);
    }
    ~ScratchMatrix() {
        int status = 0;  // a file that cannot be deleted is left to the folder's removal at the end
        core::UNIT_CLOSE(XINVF_UNIT, "delete", &status);
    }
    ScratchMatrix(const ScratchMatrix&) = delete;
    ScratchMatrix& operator=(const ScratchMatrix&) = delete;

    void read_right(int32_t row, std::vector<double>& v) const { core::UNIT_READ_RECORD(XINVF_UNIT, row, v); }
    void read_left(int32_t row, std::vector<double>& v) const { core::UNIT_READ_RECORD(XINVF_UNIT, n_ + row, v); }
    void write_right(int32_t row, const std::vector<double>& v) const {
        core::UNIT_WRITE_RECORD(XINVF_UNIT, row, std::span<const double>(v));
    }
    void write_left(int32_t row, const std::vector<double>& v) const {
        core::UNIT_WRITE_RECORD(XINVF_UNIT, n_ + row, std::span<const double>(v));
    }

private:
    int32_t n_;
};

}  // namespace

void MATINV(std::span<double> A, int32_t N, int32_t& IFLAG, int32_t LDA1, int32_t LDA2) {
    IFLAG = 1;
    if (N < 1 || N > LDA1 || N > LDA2 ||
        A.size() < static_cast<std::size_t>(LDA1) * static_cast<std::size_t>(LDA2)) {
        IFLAG = 0;
        return;
    }
    const auto n = static_cast<std::size_t>(N);
    const auto lda = static_cast<std::size_t>(LDA1);
    auto a = [&](int32_t i, int32_t j) -> double& {
        return A[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * lda];
    };

    std::vector<double> pivot_left(n), pivot_right(n), row_left(n), row_right(n);
    ScratchMatrix file(N);

    // The right half starts as the identity, the left half as A.
    for (int32_t k = 1; k <= N; ++k) file.write_right(k, pivot_right);
    for (int32_t k = 1; k <= N; ++k) {
        file.read_right(k, pivot_right);
        pivot_right[static_cast<std::size_t>(k - 1)] = 1.0;
        file.write_right(k, pivot_right);
    }
    for (int32_t k = 1; k <= N; ++k) {
        for (int32_t i = 1; i <= N; ++i) row_right[static_cast<std::size_t>(i - 1)] = a(k, i);
        file.write_left(k, row_right);
    }

    for (int32_t k = 1; k <= N; ++k) {
        const auto kk = static_cast<std::size_t>(k - 1);
        file.read_left(k, pivot_left);
        file.read_right(k, pivot_right);
        const double p = pivot_left[kk];
        if (p == 0.0) {
            IFLAG = 0;
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            pivot_left[i] /= p;
            pivot_right[i] /= p;
        }
        file.write_right(k, pivot_right);
        file.write_left(k, pivot_left);
        for (int32_t j = 1; j <= N; ++j) {
            if (j == k) continue;
            file.read_left(j, row_left);
            file.read_right(j, row_right);
            const double f = row_left[kk];
            for (std::size_t i = 0; i < n; ++i) {
                row_left[i] -= f * pivot_left[i];
                row_right[i] -= f * pivot_right[i];
            }
            file.write_left(j, row_left);
            file.write_right(j, row_right);
        }
    }

    for (int32_t k = 1; k <= N; ++k) {
        file.read_right(k, row_right);
        for (int32_t i = 1; i <= N; ++i) a(k, i) = row_right[static_cast<std::size_t>(i - 1)];
    }
}

}  // namespace model
