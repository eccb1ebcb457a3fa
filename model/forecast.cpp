/*
 * Computes the usual forecast and serves its menu action. project_usual_forecast first calls
 * GETMATRIXIMA for the long-run stock, keeping it in limit_stock and setting IMA_SINGULAR. It then
 * projects the stocks over the horizon and fills the shared table arrays. It also fills STOCK_PATH
 * and OUTFLOW_PATH, which the chart requests read. COMPUTE_PROJECTIONS_T checks the sizes, runs
 * the projection, prints the table and then serves any pending chart request.
 */
#include "model/forecast.h"

#include <memory>
#include <optional>

#include "display/chart_requests.h"
#include "display/table_printer.h"
#include "model/i_minus_a.h"
#include "model/prerequisites.h"
#include "model/stock_table.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace model {

namespace {

using state::NO_VALUE;

// The long-run stock, kept from run to run.
StageVector limit_stock;

// The projected leavers of each stage per row, rounded, and their total.
void fill_outflow_path(int32_t n, int32_t rows, const StockRows& stocks) {
    state::OUTFLOW_PATH.fill(0.0f);
    for (int32_t r = 1; r <= rows; ++r) {
        float total = 0.0f;
        for (int32_t k = 1; k <= n; ++k) {
            const float stock = stocks(r, k);
            // A stock of NO_VALUE gives NO_VALUE leavers; otherwise, for example, a stock of 40 at
            // a leaving rate of 0.1 gives 4 leavers.
            const float leavers = stock == NO_VALUE ? NO_VALUE : NINT(stock * state::LEAVERS(k));
            state::OUTFLOW_PATH(r, k) = leavers;
            // Once one stage has NO_VALUE, the row total stays NO_VALUE for the rest of the row.
            total = leavers == NO_VALUE || total == NO_VALUE ? NO_VALUE : total + leavers;
        }
        state::OUTFLOW_PATH(r, n + 1) = total;
    }
}

}  // namespace

void project_usual_forecast(int32_t n, int32_t m) {
    GETMATRIXIMA(n, limit_stock, false);
    // Rows 1..m + 1 hold periods 0..m, and row m + 2 holds the long-run stock.
    const int32_t rows = m + 2;
    auto stocks = std::make_unique<StockRows>();
    project_stocks(n, m + 1, state::TRANSITION, state::INITIAL_STOCK, &state::INFLOWS, *stocks);
    // IMA_SINGULAR comes from the GETMATRIXIMA call above, so this must run after it.
    for (int32_t i = 1; i <= n; ++i) (*stocks)(rows, i) = IMA_SINGULAR ? NO_VALUE : limit_stock(i);

    tabulate_stocks(n, rows, *stocks);
    state::ROW_NUMBERS(rows) = state::LIMIT_ROW;
    const int32_t recruits_col = 2 * n + 3;
    // Every row, including the long-run row, gets the same rounded total recruitment; with n = 3
    // this is column 9.
    for (int32_t r = 1; r <= rows; ++r) state::TABLE(r, recruits_col) = NINT(state::INFLOW_TOTAL);
    state::COL_LABELS(recruits_col) = "Συν. εισερχομ.";

    // Cleared first, so that rows and columns beyond this run read as zero in the charts.
    state::STOCK_PATH.fill(0.0f);
    copy_stock_path(n, rows, *stocks);
    fill_outflow_path(n, rows, *stocks);
}

void COMPUTE_PROJECTIONS_T(int32_t /*CHECKED*/) {
    const std::optional<ForecastSize> size = forecast_size();
    if (!size) return;
    const auto [n, m] = *size;
    project_usual_forecast(n, m);
    display::PRINTNNN(2 * n + 3, m + 2, state::KIND_FORECAST, false, state::COL_LABELS);

    // The stock chart, then the outflow chart; a request withdrawn by the first is not served.
    if (state::STOCK_CHART_REQ) {
        const int32_t points = extract_chart_series(n, m + 2, state::STOCK_PATH);
        display::PLOTVARCALL0(n, display::ForecastChart::Stock, points);
        state::STOCK_CHART_REQ = false;
    }
    if (state::OUTFLOW_CHART_REQ) {
        const int32_t points = extract_chart_series(n, m + 2, state::OUTFLOW_PATH);
        display::PLOTVARCALL0(n, display::ForecastChart::Outflow, points);
        state::OUTFLOW_CHART_REQ = false;
    }
}

}  // namespace model
