/*
 * Runs the Q forecast: it checks the prerequisites and that there is some recruitment, forms Q
 * from COEFF_A, the leaving rates and the recruitment shares, and shows Q. It then projects the
 * stocks and tabulates them, and draws the stock chart only when one was requested.
 */
#include "model/q_forecast.h"

#include <memory>
#include <optional>

#include "display/chart_requests.h"
#include "display/table_printer.h"
#include "model/notices.h"
#include "model/prerequisites.h"
#include "platform/core/window_ops.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace model {

void form_matrix_q(int32_t n) {
    StageVector shares;
    // With INFLOWS of 30 and 10 and a total of 40, the shares are 0.75 and 0.25, so each leaver of
    // stage i adds 0.75 to Q(i, 1) and 0.25 to Q(i, 2).
    for (int32_t j = 1; j <= n; ++j) shares(j) = state::INFLOWS(j) / state::INFLOW_TOTAL;
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i <= n; ++i) {
            const float replaced = state::LEAVERS(i) * shares(j);
            MATRIX_Q(i, j) = state::COEFF_A(i, j) + replaced;
        }
    }
}

void project_q_forecast(int32_t n, int32_t m, const StageMatrix& q, const StageVector& initial, StockRows& stocks) {
    // The m + 1 rows cover periods 0..M.
    project_stocks(n, m + 1, q, initial, nullptr, stocks);
    tabulate_stocks(n, m + 1, stocks);
}

void COMPUTE_PROJECTIONS_Q(int32_t /*CHECKED*/) {
    const std::optional<ForecastSize> size = forecast_size();
    if (!size) return;
    const auto [n, m] = *size;
    if (state::INFLOW_TOTAL == 0.0f) {
        show_box(" Το σύνολο των εισερχομένων είναι 0: δεν ορίζονται τα ποσοστά κατανομής τους στα στάδια. ",
                 " Πρόσεξε ! Δεν υπάρχουν εισερχόμενοι ", win::MSG_WARNING);
        return;
    }
    form_matrix_q(n);
    // The forecast goes on from this Q and these stocks, whatever an action run during the pages of
    // the Q table does to the model.
    const StageMatrix q = MATRIX_Q;
    const StageVector initial = state::INITIAL_STOCK;
    show_stage_matrix(q, n, state::KIND_Q_MATRIX);

    auto stocks = std::make_unique<StockRows>();
    project_q_forecast(n, m, q, initial, *stocks);
    display::PRINTNNN(2 * n + 2, m + 1, state::KIND_FORECAST, false, state::COL_LABELS);

    if (state::Q_CHART_REQ) {
        copy_stock_path(n, m + 1, *stocks);
        const int32_t points = extract_chart_series(n, m + 1, state::STOCK_PATH);
        display::PLOTVARCALL0(n, display::ForecastChart::QStock, points);
        // The request is cleared so the chart is drawn again only after a new request.
        state::Q_CHART_REQ = false;
    }
}

}  // namespace model
