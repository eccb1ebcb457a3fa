/*
 * Support for the eigen tests. Each test starts with the program's error state cleared, stops
 * turned into a thrown Stopped, and console records emptied. Builders make square test matrices:
 * zero, from rows, seeded random dense, seeded random rate matrices whose rows sum below one, and
 * scaled cycles. These make up a fixed reference set. Each matrix can be solved by the program's
 * DEVCRG or by LAPACK dgeev, whose eigenvectors are unpacked into complex columns and brought to
 * one norm and phase. largest_residual then measures how far any pair misses A v = λ v.
 */
#include "tests/eigen/eigen_test_support.h"

#include <cmath>
#include <random>

#include "eigen/entry_points.h"
#include "eigen/error_package.h"
#include "platform/core/console.h"
#include "platform/core/program_end.h"

// LAPACK's Fortran routine, with the hidden lengths of the two character arguments passed last as
// Fortran calling conventions require.
extern "C" void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda, double* wr,
                       double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr, double* work,
                       const int* lwork, int* info, std::size_t jobvl_len, std::size_t jobvr_len);

namespace eigen_test {

// Assigning a default ErrorState drops anything an earlier test left behind.
void reset_error_state() { eigen::ERROR_STATE() = eigen::ErrorState{}; }

void EigenTest::SetUp() {
    reset_error_state();
    // A stop raises Stopped, so a test can expect that exception instead of the process ending.
    core::set_stop_handler([] { throw Stopped{}; });
    core::clear_console_records();
}

std::vector<std::string> EigenTest::records() { return core::console_records(); }

Matrix zeros(const std::string& name, int n) {
    Matrix m;
    m.name = name;
    m.n = n;
    // n·n entries are reserved, all starting at zero.
    m.a.assign(static_cast<std::size_t>(n * n), 0.0);
    return m;
}

Matrix from_rows(const std::string& name, const std::vector<std::vector<double>>& rows) {
    Matrix m = zeros(name, static_cast<int>(rows.size()));
    for (int i = 1; i <= m.n; ++i)
        for (int j = 1; j <= m.n; ++j) m(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    return m;
}

// A fixed seed makes each matrix the same on every run. Entries are uniform on [-1, 1).
Matrix random_dense(int n, unsigned seed) {
    Matrix m = zeros("dense " + std::to_string(n), n);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (double& v : m.a) v = u(gen);
    return m;
}

Matrix random_rates(int n, unsigned seed) {
    Matrix m = zeros("rates " + std::to_string(n), n);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) {
            // About 35 % of entries are zero. A nonzero entry takes a second draw.
            const double v = u(gen) < 0.35 ? 0.0 : u(gen);
            m(i, j) = v;
            sum += v;
        }
        // Each row is scaled to sum to keep, which lies in [0.5, 0.95): a row summing to 2.0 with
        // keep 0.8 has every entry multiplied by 0.4. A row of all zeros is left as it is.
        const double keep = 0.5 + 0.45 * u(gen);  // the row sum left after the leavers
        if (sum > 0.0)
            for (int j = 1; j <= n; ++j) m(i, j) = m(i, j) / sum * keep;
    }
    return m;
}

Matrix cycle(int n, double rate) {
    Matrix m = zeros(std::to_string(n) + "-cycle", n);
    // Places rate at (i, i mod n + 1); for n = 3 that is (1,2), (2,3) and (3,1). The eigenvalues
    // are rate times the n-th roots of unity.
    for (int i = 1; i <= n; ++i) m(i, i % n + 1) = rate;
    return m;
}

// 46 matrices: dense sizes 1–12 and 34–55, rate matrices of sizes 2 to 55, a badly scaled 2 x 2,
// and three cycles. Seed offsets of 100, 200 and 300 keep the seeds of each family apart.
std::vector<Matrix> reference_table() {
    std::vector<Matrix> table;
    for (int n = 1; n <= 12; ++n) table.push_back(random_dense(n, 100u + static_cast<unsigned>(n)));
    for (int n = 34; n <= 55; ++n) table.push_back(random_dense(n, 200u + static_cast<unsigned>(n)));
    for (int n : {2, 3, 5, 8, 13, 21, 34, 55}) table.push_back(random_rates(n, 300u + static_cast<unsigned>(n)));
    table.push_back(from_rows("badly scaled", {{1, 256}, {1, 1}}));
    table.push_back(cycle(3, 0.9));
    table.push_back(cycle(55, 0.9));
    table.push_back(cycle(55, 1.0));
    return table;
}

Eigensystem devcrg(const Matrix& m) {
    Eigensystem e;
    e.values.resize(static_cast<std::size_t>(m.n));
    e.vectors.resize(static_cast<std::size_t>(m.n * m.n));
    eigen::DEVCRG(m.n, m.a.data(), m.n, e.values.data(), e.vectors.data(), m.n);
    return e;
}

namespace {

// Scales to unit length, then turns the phase so the largest-magnitude component becomes real and
// positive, with the first index winning ties. Two routines' eigenvectors, free up to a complex
// factor, can then be compared entry by entry.
void to_convention(int n, Complex* v) {
    double norm = 0.0;
    for (int i = 0; i < n; ++i) norm += std::norm(v[i]);
    norm = std::sqrt(norm);
    for (int i = 0; i < n; ++i) v[i] /= norm;
    int k = 0;
    for (int i = 1; i < n; ++i)
        if (std::norm(v[i]) > std::norm(v[k])) k = i;
    const Complex phase = std::conj(v[k]) / std::abs(v[k]);
    for (int i = 0; i < n; ++i) v[i] *= phase;
}

}  // namespace

Eigensystem dgeev(const Matrix& m) {
    const int n = m.n;
    std::vector<double> a = m.a, wr(static_cast<std::size_t>(n)), wi(static_cast<std::size_t>(n)),
                        vr(static_cast<std::size_t>(n * n));
    double vl = 0.0;
    const int one = 1;
    int lwork = -1;
    int info = 0;
    double query = 0.0;
    // With lwork -1 the first call only writes the best workspace size into query. Only right
    // eigenvectors are asked for, so vl is a one-element placeholder.
    dgeev_("N", "V", &n, a.data(), &n, wr.data(), wi.data(), &vl, &one, vr.data(), &n, &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dgeev_("N", "V", &n, a.data(), &n, wr.data(), wi.data(), &vl, &one, vr.data(), &n, work.data(), &lwork, &info,
           1, 1);
    EXPECT_EQ(info, 0) << m.name;
    Eigensystem e;
    for (int j = 0; j < n; ++j) e.values.emplace_back(wr[static_cast<std::size_t>(j)], wi[static_cast<std::size_t>(j)]);
    e.vectors.resize(static_cast<std::size_t>(n * n));
    auto re = [&](int i, int j) { return vr[static_cast<std::size_t>(i + j * n)]; };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            Complex c(re(i, j), 0.0);
            // LAPACK stores a conjugate pair in two adjacent columns. For wi > 0 the vector is
            // column j + i·column j+1, and its partner at j+1 is the conjugate, column j-1 −
            // i·column j.
            if (wi[static_cast<std::size_t>(j)] > 0.0) c = Complex(re(i, j), re(i, j + 1));
            if (wi[static_cast<std::size_t>(j)] < 0.0) c = Complex(re(i, j - 1), -re(i, j));
            e.vectors[static_cast<std::size_t>(i + j * n)] = c;
        }
        to_convention(n, &e.vectors[static_cast<std::size_t>(j * n)]);
    }
    return e;
}

// For each pair, forms r = A v − λ v, takes its 2-norm, and returns the largest over all columns.
double largest_residual(const Matrix& m, const Eigensystem& e) {
    double worst = 0.0;
    for (int j = 1; j <= m.n; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= m.n; ++i) {
            Complex r = -e.values[static_cast<std::size_t>(j - 1)] * e.vector(i, j, m.n);
            for (int k = 1; k <= m.n; ++k) r += m(i, k) * e.vector(k, j, m.n);
            sum += std::norm(r);
        }
        worst = std::max(worst, std::sqrt(sum));
    }
    return worst;
}

}  // namespace eigen_test
