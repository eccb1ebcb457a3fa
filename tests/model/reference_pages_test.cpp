// Table pages as pictures, pixel for pixel against the reference pictures in tests/fixtures/pages/:
// a page of the initial data, the first page of a forecast, a continuation page (the second row
// page of a block, with its note) and a page of Q. The date that every page shows is fixed through
// the automation hook. With DROVENA_UPDATE_PAGES=1 the test writes the references instead (for a
// change that is meant to change what the pages look like); a page that differs is kept in the
// build tree's artefacts folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/forecast.h"
#include "model/q_forecast.h"
#include "platform/automation.h"
#include "state/model_state.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"

namespace {

using namespace model_test;

constexpr int32_t PAGE_UNIT = 63;

std::string reference(const std::string& name) { return fixture("pages/" + name + ".png"); }

// How two pictures differ: "" when they are the same pixel for pixel.
std::string difference(const std::string& shown, const std::string& expected) {
    const QImage a = QImage(QString::fromStdString(shown)).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromStdString(expected)).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) return "a picture cannot be read";
    if (a.size() != b.size()) {
        return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " against " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    }
    int differing = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] == q[x]) continue;
            if (differing++ == 0) first_x = x, first_y = y;
        }
    }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first_x) + ", " +
           std::to_string(first_y) + ")";
}

struct Shot {
    const char* name;
    std::function<void()> setup;   // the model, before the transcript is cleared
    std::function<void()> action;  // shows the pages
    int page;                      // the page kept, from 1
};

void load_rates_example() { load_model(example("rates_example.d")); }

class ModelReferencePages : public testing::TestWithParam<Shot> {};

TEST_P(ModelReferencePages, PixelForPixel) {
    const Shot& shot = GetParam();
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C", 1);
    fresh_program();
    automation::set_current_date(2024, 3, 15);
    shot.setup();
    automation::reset();

    const std::string picture = artefact(std::string("reference_") + shot.name + ".png");
    std::filesystem::remove(picture);
    auto pages_seen = std::make_shared<int>(0);
    for (int k = 1; k <= 40; ++k) {
        automation::queue_user_action([=] {
            if (++*pages_seen == shot.page) automation::save_png(PAGE_UNIT, picture);
        });
    }
    shot.action();
    ASSERT_TRUE(std::filesystem::exists(picture)) << "page " << shot.page << " was not shown";

    const char* update = std::getenv("DROVENA_UPDATE_PAGES");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(reference(shot.name)).parent_path());
        std::filesystem::copy_file(picture, reference(shot.name), std::filesystem::copy_options::overwrite_existing);
        return;
    }
    const std::string diff = difference(picture, reference(shot.name));
    EXPECT_EQ(diff, "") << "shown: " << picture << ", reference: " << reference(shot.name);
    if (diff.empty()) std::filesystem::remove(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ModelReferencePages,
    testing::Values(
        Shot{"initial_data",
             [] {
                 open_data_file(example("rates_example.d"));
                 read_data();
             },
             [] { show_data(); }, 1},
        Shot{"forecast", load_rates_example, [] { model::COMPUTE_PROJECTIONS_T(0); }, 1},
        // Q of 25 stages takes two row pages.
        Shot{"continuation", [] { set_model(chain_model(25, 4)); }, [] { model::COMPUTE_PROJECTIONS_Q(0); }, 2},
        Shot{"q_matrix", load_rates_example, [] { model::COMPUTE_PROJECTIONS_Q(0); }, 1}),
    [](const testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
