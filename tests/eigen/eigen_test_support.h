#pragma once
// Shared pieces of the eigensystem tests: a fixture that observes the program stop and the records of
// unit 6, the test matrices, and LAPACK's dgeev as the reference.

#include <gtest/gtest.h>

#include <complex>
#include <ostream>
#include <string>
#include <vector>

namespace eigen_test {

using Complex = std::complex<double>;

// Thrown by the stop handler the fixture installs: the program would have ended here.
struct Stopped {};

// The error package as at the start of a run (after a stop its stack is left as it was).
void reset_error_state();

// Installs the stop handler, resets the error package and empties the console records.
class EigenTest : public ::testing::Test {
protected:
    void SetUp() override;
    static std::vector<std::string> records();
};

// A square matrix, column-major, leading dimension = order.
struct Matrix {
    std::string name;
    int n = 0;
    std::vector<double> a;
    double& operator()(int i, int j) { return a[static_cast<std::size_t>((i - 1) + (j - 1) * n)]; }
    double operator()(int i, int j) const { return a[static_cast<std::size_t>((i - 1) + (j - 1) * n)]; }
};

// Test names show the matrix by its name.
inline void PrintTo(const Matrix& m, std::ostream* os) { *os << m.name; }

Matrix zeros(const std::string& name, int n);
Matrix from_rows(const std::string& name, const std::vector<std::vector<double>>& rows);
Matrix random_dense(int n, unsigned seed);
// Transition rates: non-negative, about a third of the entries zero, row sums below 1.
Matrix random_rates(int n, unsigned seed);
// Stage i moves the share `rate` to stage i + 1, the last to the first.
Matrix cycle(int n, double rate);

// The table of matrices that the library is checked on against dgeev.
std::vector<Matrix> reference_table();

struct Eigensystem {
    std::vector<Complex> values;
    std::vector<Complex> vectors;  // n x n, column j is the vector of value j
    Complex vector(int i, int j, int n) const { return vectors[static_cast<std::size_t>((i - 1) + (j - 1) * n)]; }
};

// The library's result through DEVCRG.
Eigensystem devcrg(const Matrix& m);
// LAPACK's result, each vector brought to the library's convention (unit length, first component
// of largest modulus real and positive).
Eigensystem dgeev(const Matrix& m);

// max_j |A x_j - l_j x_j|_2 over the pairs.
double largest_residual(const Matrix& m, const Eigensystem& e);

}  // namespace eigen_test
