#pragma once
// Fixed-capacity arrays indexed from 1, as the tables and the model count rows, columns and stages.
// Storage is column by column (element (i, j) at (i-1) + (j-1) * ROWS), so a matrix can be handed to
// routines that take a leading dimension. Every access is bounds-checked in debug and sanitizer builds.

#include <array>
#include <cassert>
#include <cstddef>

namespace core {

template <typename T, int N>
class Vector {
public:
    static constexpr int capacity = N;
    T& operator()(int i) { assert(i >= 1 && i <= N); return data_[static_cast<std::size_t>(i - 1)]; }
    const T& operator()(int i) const { assert(i >= 1 && i <= N); return data_[static_cast<std::size_t>(i - 1)]; }
    void fill(const T& v) { data_.fill(v); }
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
    void fill(const T& v) { data_.fill(v); }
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
