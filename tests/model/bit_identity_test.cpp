// Results that must not move by a bit when the machinery underneath changes: MATINV of orders 1, 3
// and 55, and the tables and paths of both forecasts on the sample files and on the largest model
// (N = 55, M = 198). The expected values are those of the first release, as fingerprints of the
// bytes (FNV-1a over the arrays).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/forecast.h"
#include "model/matinv.h"
#include "model/q_forecast.h"
#include "model/stock_recursion.h"
#include "state/chart_request.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/support/program.h"

namespace {

using namespace model_test;

uint64_t fingerprint(const void* bytes, std::size_t size, uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

template <class Array>
uint64_t fingerprint_of(const Array& a, uint64_t h = 14695981039346656037ull) {
    return fingerprint(a.data(), sizeof(a), h);
}

// A number in [0, 1) from a fixed sequence (the same on every machine).
struct Sequence {
    uint64_t state;
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

// The largest model: a third of the moves zero, each stage keeping 50 to 95 % of its people.
RatesModel largest_model() {
    Sequence s{55198};
    RatesModel m;
    const int n = 55;
    m.periods = 198;
    m.rates.assign(n, std::vector<float>(n));
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (int j = 0; j < n; ++j) {
            const float v = s.next() < 0.35 ? 0.0f : static_cast<float>(s.next());
            m.rates[i][j] = v;
            sum += v;
        }
        const float keep = 0.5f + 0.45f * static_cast<float>(s.next());
        for (int j = 0; j < n; ++j) m.rates[i][j] = sum > 0.0f ? m.rates[i][j] * keep / sum : 0.0f;
        m.stocks.push_back(static_cast<float>(static_cast<int>(100.0 + 400.0 * s.next())));
        m.inflows.push_back(static_cast<float>(static_cast<int>(40.0 * s.next())));
    }
    return m;
}

std::string hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

TEST(ModelBitIdentity, MatinvOfOrdersOneThreeAndFiftyFive) {
    support::TempCurrentDir cwd;
    struct Case {
        int n;
        uint64_t expected;
    };
    const Case cases[] = {{1, 0x15e68d0c6b20b554ull}, {3, 0x8bd578b4ca44937aull}, {55, 0x8736e9d20f736a06ull}};
    for (const Case& c : cases) {
        Sequence s{static_cast<uint64_t>(c.n)};
        std::vector<double> a(static_cast<std::size_t>(c.n * c.n));
        for (int j = 0; j < c.n; ++j)
            for (int i = 0; i < c.n; ++i)
                a[static_cast<std::size_t>(i + j * c.n)] = (i == j ? 2.0 + c.n * 0.25 : 0.0) + s.next() - 0.5;
        int32_t flag = 0;
        model::MATINV(a, c.n, flag, c.n, c.n);
        ASSERT_EQ(flag, 1) << c.n;
        EXPECT_EQ(hex(fingerprint(a.data(), a.size() * sizeof(double))), hex(c.expected)) << c.n;
    }
}

// The usual forecast's table and paths, and the Q forecast's table and stocks.
std::vector<uint64_t> forecast_fingerprints() {
    const int32_t n = state::N_STAGES, m = state::N_PERIODS;
    model::project_usual_forecast(n, m);
    const uint64_t usual = fingerprint_of(state::OUTFLOW_PATH, fingerprint_of(state::STOCK_PATH, fingerprint_of(state::TABLE)));
    model::MATRIX_Q.fill(0.0f);  // only the N x N corner is formed
    model::form_matrix_q(n);
    auto stocks = std::make_unique<model::StockRows>();
    model::project_q_forecast(n, m, model::MATRIX_Q, state::INITIAL_STOCK, *stocks);
    const uint64_t q = fingerprint_of(*stocks, fingerprint_of(state::TABLE, fingerprint_of(model::MATRIX_Q)));
    return {usual, q};
}

TEST(ModelBitIdentity, ForecastsOfTheSampleFilesAndTheLargestModel) {
    struct Case {
        const char* name;
        uint64_t usual, q;
    };
    const Case cases[] = {
        {"rates_example.d", 0xf73be953c6a4030eull, 0x6778b32e52225c8dull},
        {"counts_example.d", 0xbeda61f83d164b8dull, 0x9f10d9ffd722f111ull},
        {"shares_example.d", 0xd0d8bfc744a5c998ull, 0x5e5f31d55b33558full},
        {"largest", 0x4b2c062fa9a37025ull, 0x5e2ee8c1c5aa55b4ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        if (std::string(c.name) == "largest") set_model(largest_model());
        else load_model(example(c.name));
        const auto f = forecast_fingerprints();
        EXPECT_EQ(hex(f[0]), hex(c.usual));
        EXPECT_EQ(hex(f[1]), hex(c.q));
    }
}

// The product-sums of the recursion formed by the processor's instruction and by the library's
// exact fmaf: the same stocks, bit for bit, with and without recruits (where the processor lacks the
// instruction both ways are the library's).
TEST(ModelBitIdentity, InstructionAndLibraryGiveTheSameStocks) {
    set_model(largest_model());
    const int32_t n = state::N_STAGES, rows = state::N_PERIODS + 1;
    const model::StageVector* const with_and_without[] = {&state::INFLOWS, nullptr};
    for (const model::StageVector* recruits : with_and_without) {
        auto by_instruction = std::make_unique<model::StockRows>();
        auto by_library = std::make_unique<model::StockRows>();
        model::project_stock_rows(n, rows, state::TRANSITION.data(), 55, state::INITIAL_STOCK, recruits,
                                  *by_instruction, model::ProductSums::Instruction);
        model::project_stock_rows(n, rows, state::TRANSITION.data(), 55, state::INITIAL_STOCK, recruits,
                                  *by_library, model::ProductSums::Library);
        EXPECT_EQ(std::memcmp(by_instruction->data(), by_library->data(), sizeof(model::StockRows)), 0);
        EXPECT_NE((*by_library)(2, 1), 0.0f);  // something was computed
    }
}

}  // namespace
