/*
 * Copies an n×n stage matrix into the shared result table, numbering the rows and labelling rows
 * and columns by stage, and prints it as a single table.
 */
#include "model/stage_matrix_table.h"

#include "display/table_printer.h"
#include "platform/core/fixed_text.h"
#include "state/table_request.h"

namespace model {

void tabulate_stage_matrix(const StageMatrix& m, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        state::ROW_NUMBERS(i) = i;
        // One loop fills both label sets because the matrix is square; labels past n are not
        // touched.
        state::ROW_LABELS(i) = "Σειρά_" + core::two_position(i);
        state::COL_LABELS(i) = "Στήλη" + core::two_position(i);
    }
    for (int32_t j = 1; j <= n; ++j)
        for (int32_t i = 1; i <= n; ++i) state::TABLE(i, j) = m(i, j);
}

void show_stage_matrix(const StageMatrix& m, int32_t n, int32_t kind) {
    tabulate_stage_matrix(m, n);
    display::PRINTNNN(n, n, kind, false, state::COL_LABELS);
}

}  // namespace model
