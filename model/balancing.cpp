#include "model/balancing.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/input_file.h"
#include "model/notices.h"
#include "model/stage_matrix_table.h"
#include "platform/core/formats.h"
#include "platform/core/list_read.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"

namespace model {

namespace {

using state::MAX_STAGES;

// The boxes of the five groups of MATRIX_A.d.
constexpr Box kGroupBox[] = {
    {" Δεν διαβάστηκε σωστά η διάσταση της μήτρας Α. ", " Πρόσεξε ! Λάθος στην ανάγνωση της διάστασης της μήτρας Α "},
    {" Δεν διαβάστηκε σωστά η μήτρα Α. ", " Πρόσεξε ! Λάθος στην ανάγνωση της μήτρας Α "},
    {" Δεν διαβάστηκε σωστά η το επιθυμητό διάνυσμα c (output). ", " Πρόσεξε ! Λάθος στην ανάγνωση του διανύσματος c "},
    {" Δεν διαβάστηκε σωστά η το επιθυμητό διάνυσμα u (total of rows). ",
     " Πρόσεξε ! Λάθος στην ανάγνωση του διανύσματος u "},
    {" Δεν διαβάστηκε σωστά η το επιθυμητό διάνυσμα v (total of columns). ",
     " Πρόσεξε ! Λάθος στην ανάγνωση του διανύσματος v "},
};

enum Group { GROUP_ORDER = 1, GROUP_MATRIX, GROUP_C, GROUP_U, GROUP_V };

bool failed(Group group) {
    show_warning(kGroupBox[group - 1]);
    return false;
}

// The file as read, gathered before COEFF_A is replaced.
struct MatrixFile {
    int32_t na = 0;
    StageMatrix a;
    StageVector c, u, v;
};

// The five groups; false after the box of the group that failed.
bool read_groups(MatrixFile& file) {
    int status = 0;
    core::UNIT_READ_LIST(MATRIX_A_UNIT, core::ReadList().add(file.na), &status);
    if (status != core::IOSTAT_OK || file.na < 1 || file.na > MAX_STAGES) return failed(GROUP_ORDER);
    const int na = file.na;
    for (int i = 1; i <= na; ++i)
        if (!read_finite(MATRIX_A_UNIT, &file.a(i, 1), na, MAX_STAGES)) return failed(GROUP_MATRIX);
    if (!read_finite(MATRIX_A_UNIT, &file.c(1), na)) return failed(GROUP_C);
    if (!read_finite(MATRIX_A_UNIT, &file.u(1), na)) return failed(GROUP_U);
    if (!read_finite(MATRIX_A_UNIT, &file.v(1), na)) return failed(GROUP_V);
    return true;
}

bool read_matrix_file(MatrixFile& file) {
    const InputFile input(MATRIX_A_UNIT, "MATRIX_A.d");
    if (!input.is_open()) return false;
    state::clear_messages();
    return read_groups(file);
}

// One record of values in the free form in the information window.
void print(std::span<const float> values) {
    const std::vector<core::FormatValue> record(values.begin(), values.end());
    core::UNIT_WRITE_LIST(state::INFO_WINDOW, record);
}

void print_rows(const StageMatrix& a, int n) {
    std::vector<float> row(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) row[static_cast<std::size_t>(j - 1)] = a(i, j);
        print(row);
    }
}

void show_zero_sum_box(bool row, int index) {
    const std::string what = row ? "της γραμμής " : "της στήλης ";
    show_box(" Το άθροισμα " + what + std::to_string(index) +
                 " των ροών είναι 0: η μήτρα Α δεν μπορεί να προσαρμοστεί στα αθροίσματα u και v. ",
             std::string(" Πρόσεξε ! Μηδενικό άθροισμα ") + (row ? "γραμμής " : "στήλης "), win::MSG_WARNING);
}

void show_not_met_box() {
    show_box(" Τα αθροίσματα των γραμμών και των στηλών δεν έφτασαν τα u και v μέσα σε " +
                 std::to_string(BALANCING_ITERATIONS) + " επαναλήψεις. ",
             " Πρόσεξε ! Η προσαρμογή της μήτρας Α δεν συγκλίνει ", win::MSG_WARNING);
}

// One half of an iteration on a, along its rows or its columns: the sums of the flows a(i, j) c(j)
// of every line and the scaling of the line to its target. False (after the box) at a sum of 0.
bool scale_lines(bool rows, int n, StageMatrix& a, std::span<const float> c, std::span<const float> targets,
                 StageVector& sums) {
    const auto at = [](std::span<const float> x, int i) { return x[static_cast<std::size_t>(i - 1)]; };
    // Element k of line l, and the index of its column.
    const auto element = [&](int l, int k) -> float& { return rows ? a(l, k) : a(k, l); };
    const auto column = [&](int l, int k) { return rows ? k : l; };
    for (int l = 1; l <= n; ++l) {
        sums(l) = 0.0f;
        for (int k = 1; k <= n; ++k) sums(l) = sums(l) + element(l, k) * at(c, column(l, k));
    }
    for (int l = 1; l <= n; ++l) {
        if (sums(l) == 0.0f) {
            show_zero_sum_box(rows, l);
            return false;
        }
        const float factor = at(targets, l) / sums(l);
        for (int k = 1; k <= n; ++k) element(l, k) = factor * element(l, k);
    }
    return true;
}

// One iteration on a: the row sums rho of the flows and the row scaling, then the column sums sigma
// of the row-scaled flows and the column scaling.
bool scale_once(int n, StageMatrix& a, std::span<const float> c, std::span<const float> u,
                std::span<const float> v, StageVector& rho, StageVector& sigma) {
    return scale_lines(true, n, a, c, u, rho) && scale_lines(false, n, a, c, v, sigma);
}

bool on_target(int n, const StageVector& sums, std::span<const float> targets) {
    constexpr float tolerance = 0.005f;
    for (int i = 1; i <= n; ++i)
        if (!(std::fabs(sums(i) - targets[static_cast<std::size_t>(i - 1)]) <= tolerance)) return false;
    return true;
}

}  // namespace

void UPDATE_A() {
    auto file = std::make_unique<MatrixFile>();
    if (!read_matrix_file(*file)) return;
    const int n = file->na;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) state::COEFF_A(i, j) = file->a(i, j);
    const auto size = static_cast<std::size_t>(n);
    CALC(n, std::span<const float>(file->c.data(), size), std::span<const float>(file->u.data(), size),
         std::span<const float>(file->v.data(), size));
}

void CALC(int32_t NA, std::span<const float> C, std::span<const float> U, std::span<const float> V) {
    const auto size = static_cast<std::size_t>(NA);
    if (NA < 1 || NA > MAX_STAGES || C.size() < size || U.size() < size || V.size() < size) return;
    const int n = NA;
    auto a = std::make_unique<StageMatrix>();
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) (*a)(i, j) = state::COEFF_A(i, j);
    print_rows(*a, n);
    print(C.first(size));
    print(U.first(size));
    print(V.first(size));
    win::AWAIT_ENTER_LINE(state::INFO_WINDOW);

    StageVector rho, sigma;
    int32_t k = 0;
    for (;;) {
        if (k == BALANCING_ITERATIONS) {
            show_not_met_box();
            return;
        }
        if (!scale_once(n, *a, C, U, V, rho, sigma)) return;
        ++k;
        if (on_target(n, rho, U) && on_target(n, sigma, V)) break;
    }
    core::UNIT_WRITE_LIST(state::INFO_WINDOW, {std::string_view(" k and Matrix A")});
    core::UNIT_WRITE_LIST(state::INFO_WINDOW, {k});
    print_rows(*a, n);
}

}  // namespace model
