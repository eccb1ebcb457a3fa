#pragma once
// Models for the analyses' tests: a file read and its initial data shown through the real actions,
// or the shared model filled directly where that is clearer.

#include <cstdint>
#include <string>
#include <vector>

namespace model_test {

// Opens, reads and shows the data file as the user does, then clears the transcript, so that what
// follows holds only what the analysis under test shows.
void load_model(const std::string& path);

// The model of a rates file whose initial data have been shown: N from the rates, leaving rates
// 1 minus each row's sum, COEFF_A the rates.
struct RatesModel {
    std::vector<std::vector<float>> rates;  // row by row
    std::vector<float> stocks, inflows;
    int32_t periods = 0;
};
void set_model(const RatesModel& model);

// N stages in a chain, each keeping 60 % and passing 25 % on to the next; stocks 10, 13, 16, ...;
// 2 recruits into every third stage; M periods.
RatesModel chain_model(int n, int periods);

// A data file of rates: N and M, the rows, the stocks, the recruits with a total of 0 (their sum).
std::string rates_file(const RatesModel& model);

// The desired state and the weights of each period (2N values each) for the controller.
struct Tracking {
    std::vector<std::vector<float>> desired, weights;
};
// Into XTRAJ and WEIGHTS as the optimal-control action leaves them for the controller; everything
// else in both arrays -1.
void hand_over(const Tracking& tracking);

}  // namespace model_test
