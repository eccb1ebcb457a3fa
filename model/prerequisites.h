#pragma once
// What the analyses need before they run. A test that fails shows its box (the exclamation icon,
// except for counts not yet turned into rates) and the analysis does not run.

#include <cstdint>
#include <optional>

namespace model {

// The initial data of the current file have been shown, so COEFF_A and the leaving rates stand for
// it; else a box that names "Ε&μφάνιση αρχικών στοιχείων" as the step to take first.
bool initial_data_shown();

// The stages and periods of a forecast.
struct ForecastSize {
    int32_t n, m;
};

// What both forecasts need, after MSG_TEXT and MSG_CAPTION are cleared, in this order: the data
// read, the counts turned into rates, the initial data shown, N within 1..55 and M within 0..198,
// what the tables and paths hold. The model's N and M when all hold.
std::optional<ForecastSize> forecast_size();

}  // namespace model
