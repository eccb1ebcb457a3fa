/*
 * Builds I − A from TRANSITION in double precision, column by column, and inverts it in place with
 * MATINV. The results are kept in single precision in IMA, INVIMA and INVIMA_COPY. Unless told not
 * to, it also gives the long-run stock. SHOWI_A runs the inversion without the stock and shows the
 * tables.
 */
#include "model/i_minus_a.h"

#include <cstddef>
#include <vector>

#include "model/matinv.h"
#include "model/notices.h"
#include "model/prerequisites.h"
#include "model/stock_table.h"
#include "platform/core/vector_unit.h"
#include "platform/core/window_ops.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace model {

void GETMATRIXIMA(int32_t N, StageVector& XOUT, bool NOX) {
    core::clean_vector_state();  // the elimination is scalar arithmetic after the window layer ran
    if (N < 1 || N > state::MAX_STAGES) {
        IMA_SINGULAR = true;
        return;
    }
    const auto n = static_cast<std::size_t>(N);
    std::vector<double> work(n * n);  // column by column, leading dimension N
    auto w = [&](int32_t i, int32_t j) -> double& {
        return work[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n];
    };
    for (int32_t i = 1; i <= N; ++i)
        for (int32_t j = 1; j <= N; ++j)
            w(i, j) = i == j ? static_cast<double>(1.0f - state::TRANSITION(i, j))
                             : -static_cast<double>(state::TRANSITION(i, j));
    IMA.fill(0.0f);
    INVIMA.fill(0.0f);
    // IMA is copied before the inversion, because MATINV overwrites work with the inverse.
    for (int32_t j = 1; j <= N; ++j)
        for (int32_t i = 1; i <= N; ++i) IMA(i, j) = static_cast<float>(w(i, j));

    int32_t flag = 1;
    MATINV(work, N, flag, N, N);
    IMA_SINGULAR = flag != 1;
    if (IMA_SINGULAR) {
        show_box(" Η μήτρα (Ι - Α) είναι ιδιάζουσα ", " Ιδιάζουσα μήτρα ", win::MSG_WARNING);
        // INVIMA stays all zeros here, while INVIMA_COPY keeps the previous inverse.
        return;
    }
    for (int32_t j = 1; j <= N; ++j) {
        for (int32_t i = 1; i <= N; ++i) {
            INVIMA_COPY(i, j) = static_cast<float>(w(i, j));
            INVIMA(i, j) = INVIMA_COPY(i, j);
        }
    }
    if (NOX) return;
    for (int32_t i = 1; i <= N; ++i) {
        XOUT(i) = 0.0f;
        // Each term is rounded before it is added: terms 2.4 and 3.4 give 2 + 3 = 5, where the
        // rounded sum of 5.8 would be 6.
        for (int32_t j = 1; j <= N; ++j) XOUT(i) += NINT(state::INFLOWS(j) * INVIMA_COPY(j, i));
    }
}

void SHOWI_A(int32_t /*CHECKED*/) {
    if (!initial_data_shown()) return;
    const int32_t n = state::N_STAGES;
    if (n < 1 || n > state::MAX_STAGES) return;  // nothing to show, and no scratch file touched
    StageVector unused;
    GETMATRIXIMA(n, unused, true);
    // Both tables come from this call, whatever an action run during the first table's pages does.
    const bool singular = IMA_SINGULAR;
    // A copy, because INVIMA can be rewritten before the second table.
    const StageMatrix inverse = INVIMA;
    show_stage_matrix(IMA, n, state::KIND_I_MINUS_A);
    if (singular) return;
    show_stage_matrix(inverse, n, state::KIND_I_MINUS_A_INV);
}

}  // namespace model
