#pragma once
// Fixed-capacity arrays indexed from 1, as the tables and the model count rows, columns and stages.
// Storage is column by column (element (i, j) at (i-1) + (j-1) * ROWS), so a matrix can be handed to
// routines that take a leading dimension. Every access is bounds-checked in debug and sanitizer builds.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>

// A fill visits every element alike whatever the program's input; the fuzzer's coverage tracing
// leaves it out (it would record a comparison for every element of the largest arrays).
#if defined(__clang__)
#define DROVENA_UNIFORM_LOOP __attribute__((no_sanitize("coverage")))
#else
#define DROVENA_UNIFORM_LOOP
#endif

namespace core {

// Every element := v: for a value whose bytes are all zero (0.0f, 0) one memset, for another plain
// value copies of what is already filled, doubling each time.
template <typename T, std::size_t N>
DROVENA_UNIFORM_LOOP void fill_all(std::array<T, N>& a, const T& v) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        unsigned char zero[sizeof(T)] = {};
        if (std::memcmp(&v, zero, sizeof(T)) == 0) {
            std::memset(static_cast<void*>(a.data()), 0, sizeof a);
            return;
        }
        if constexpr (N > 0) {
            a[0] = v;
            for (std::size_t done = 1; done < N; done *= 2)
                std::memcpy(static_cast<void*>(a.data() + done), a.data(), std::min(done, N - done) * sizeof(T));
        }
    } else {
        for (T& x : a) x = v;
    }
}

template <typename T, int N>
class Vector {
public:
    static constexpr int capacity = N;
    T& operator()(int i) { assert(i >= 1 && i <= N); return data_[static_cast<std::size_t>(i - 1)]; }
    const T& operator()(int i) const { assert(i >= 1 && i <= N); return data_[static_cast<std::size_t>(i - 1)]; }
    void fill(const T& v) { fill_all(data_, v); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    std::array<T, N> data_{};
};

template <typename T, int ROWS, int COLS>
class Matrix {
public:
    static constexpr int rows = ROWS;
    static constexpr int cols = COLS;
    T& operator()(int i, int j) {
        assert(i >= 1 && i <= ROWS && j >= 1 && j <= COLS);
        return data_[static_cast<std::size_t>((i - 1) + (j - 1) * ROWS)];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= ROWS && j >= 1 && j <= COLS);
        return data_[static_cast<std::size_t>((i - 1) + (j - 1) * ROWS)];
    }
    void fill(const T& v) { fill_all(data_, v); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }

private:
    std::array<T, static_cast<std::size_t>(ROWS) * COLS> data_{};
};

// A read-only view of the first COLS columns of a matrix of ROWS rows: a routine declared for a
// narrower matrix takes a wider one of the same height as it stands, its columns in place.
template <typename T, int ROWS, int COLS>
class LeadingColumns {
public:
    static constexpr int rows = ROWS;
    static constexpr int cols = COLS;
    template <int WIDTH>
        requires(WIDTH >= COLS)
    LeadingColumns(const Matrix<T, ROWS, WIDTH>& m) : data_(m.data()) {}  // NOLINT: implicit on purpose
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= ROWS && j >= 1 && j <= COLS);
        return data_[static_cast<std::size_t>((i - 1) + (j - 1) * ROWS)];
    }

private:
    const T* data_;
};

}  // namespace core
