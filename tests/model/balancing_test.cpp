// UPDATE_A and CALC: the worked example (two iterations), balancing to given totals, the stops at a
// sum of 0 and after the iteration limit (after the print and the Enter wait, without a balanced
// matrix), every group's read failure, and MATRIX_A.d closed after every run.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/balancing.h"
#include "platform/core/formats.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "tests/model/model_session.h"
#include "tests/support/program.h"

namespace {

using namespace model_test;

// A record as UNIT_WRITE_LIST writes it: a blank, then each value in its free form.
std::string record(const std::vector<float>& values) {
    std::string r = " ";
    for (float v : values) r += core::free_form(v);
    return r;
}

// The records written to the information window since the last reset, typed lines left out.
std::vector<std::string> printed() {
    std::vector<std::string> lines;
    for (const auto& w : automation::windows())
        if (w.unit == state::INFO_WINDOW)
            for (const auto& line : w.console_lines) lines.push_back(line);
    return lines;
}

// Whether the Enter wait in the information window came before the first box (or there was no box).
bool enter_wait_before_any_box() {
    for (const auto& e : automation::events()) {
        if (e.kind == automation::Event::Kind::EnterWait) return e.unit == state::INFO_WINDOW;
        if (e.kind == automation::Event::Kind::Box) return false;
    }
    return false;
}

class ModelBalancing : public testing::Test {
protected:
    void SetUp() override {
        fresh_program();
        state::COEFF_A.fill(0.25f);
    }
    void TearDown() override { EXPECT_FALSE(core::unit_is_file(model::MATRIX_A_UNIT)); }
    void write(const std::string& content) const { std::ofstream(dir_.path() / "MATRIX_A.d") << content; }
    support::TempCurrentDir dir_;
};

// A = [[1, 1], [1, 1]], c = (1, 1), u = (1, 3), v = (2, 2): the rows become (0.5, 0.5) and (1.5, 1.5)
// in the first iteration; the second finds every sum on target.
TEST_F(ModelBalancing, WorkedExampleTakesTwoIterations) {
    write("2\n1 1\n1 1\n1 1\n1 3\n2 2\n");
    model::UPDATE_A();
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(enter_wait_before_any_box());
    const std::vector<std::string> expected = {
        record({1, 1}), record({1, 1}), record({1, 1}), record({1, 3}), record({2, 2}),
        "  k and Matrix A",
        " " + core::free_form(int32_t{2}),
        record({0.5f, 0.5f}), record({1.5f, 1.5f}),
    };
    const auto lines = printed();
    ASSERT_GE(lines.size(), expected.size());
    // The typed Enter line may stand among the records; the records keep their order.
    std::vector<std::string> records;
    for (const auto& l : lines)
        if (l != "") records.push_back(l);
    EXPECT_EQ(records, expected);
    EXPECT_EQ(state::COEFF_A(1, 1), 1.0f);  // the file's matrix, not the balanced one
    EXPECT_EQ(state::COEFF_A(2, 2), 1.0f);
    EXPECT_EQ(state::COEFF_A(1, 3), 0.25f);
}

// With c all ones A itself is balanced: the printed rows sum to u and the columns to v.
TEST_F(ModelBalancing, BalancesToTheGivenTotals) {
    write("3\n1 2 3\n2 1 1\n1 1 4\n1 1 1\n10 20 30\n15 25 20\n");
    model::UPDATE_A();
    EXPECT_TRUE(boxes().empty());
    const auto lines = printed();
    ASSERT_GE(lines.size(), 3u);
    std::vector<std::vector<double>> rows;
    for (std::size_t i = lines.size() - 3; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::vector<double> row(3);
        in >> row[0] >> row[1] >> row[2];
        rows.push_back(row);
    }
    const double u[] = {10, 20, 30}, v[] = {15, 25, 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(rows[i][0] + rows[i][1] + rows[i][2], u[i], 0.01) << i;
        EXPECT_NEAR(rows[0][i] + rows[1][i] + rows[2][i], v[i], 0.01) << i;
    }
}

// The stops: the print and the Enter wait, then a box instead of the balanced matrix.
TEST_F(ModelBalancing, StopsWithABoxInsteadOfTheMatrix) {
    struct Case {
        const char* name;
        const char* file;
        std::string text, caption;
    };
    const Case cases[] = {
        {"unequal totals", "2\n1 1\n1 1\n1 1\n1 3\n2 3\n",
         " Τα αθροίσματα των γραμμών και των στηλών δεν έφτασαν τα u και v μέσα σε 1000 επαναλήψεις. ",
         " Πρόσεξε ! Η προσαρμογή της μήτρας Α δεν συγκλίνει "},
        {"sums beyond the tolerance of single precision", "2\n1 2\n3 4\n1 1\n123456789 987654321\n555555555 555555555\n",
         " Τα αθροίσματα των γραμμών και των στηλών δεν έφτασαν τα u και v μέσα σε 1000 επαναλήψεις. ",
         " Πρόσεξε ! Η προσαρμογή της μήτρας Α δεν συγκλίνει "},
        {"a zero row", "3\n1 2 3\n0 0 0\n1 1 4\n1 1 1\n10 20 30\n15 25 20\n",
         " Το άθροισμα της γραμμής 2 των ροών είναι 0: η μήτρα Α δεν μπορεί να προσαρμοστεί στα αθροίσματα u και v. ",
         " Πρόσεξε ! Μηδενικό άθροισμα γραμμής "},
        {"a zero target makes a zero row next", "2\n1 1\n1 1\n1 1\n0 2\n1 1\n",
         " Το άθροισμα της γραμμής 1 των ροών είναι 0: η μήτρα Α δεν μπορεί να προσαρμοστεί στα αθροίσματα u και v. ",
         " Πρόσεξε ! Μηδενικό άθροισμα γραμμής "},
        {"a zero column", "2\n1 0\n1 0\n1 1\n1 1\n1 1\n",
         " Το άθροισμα της στήλης 2 των ροών είναι 0: η μήτρα Α δεν μπορεί να προσαρμοστεί στα αθροίσματα u και v. ",
         " Πρόσεξε ! Μηδενικό άθροισμα στήλης "},
        {"an output of 0", "2\n1 1\n1 1\n1 0\n1 1\n1 1\n",
         " Το άθροισμα της στήλης 2 των ροών είναι 0: η μήτρα Α δεν μπορεί να προσαρμοστεί στα αθροίσματα u και v. ",
         " Πρόσεξε ! Μηδενικό άθροισμα στήλης "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        automation::reset();
        write(c.file);
        model::UPDATE_A();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, c.text);
        EXPECT_EQ(boxes()[0].caption, c.caption);
        EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
        EXPECT_TRUE(enter_wait_before_any_box());
        for (const auto& line : printed()) EXPECT_EQ(line.find("k and Matrix A"), std::string::npos);
    }
}

// Every group's failing read: its box, no print, COEFF_A as it was; a missing file is created empty.
TEST_F(ModelBalancing, ReadFailuresShowTheBoxOfTheirGroup) {
    const std::string order = " Πρόσεξε ! Λάθος στην ανάγνωση της διάστασης της μήτρας Α ";
    const std::string matrix = " Πρόσεξε ! Λάθος στην ανάγνωση της μήτρας Α ";
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        std::string text, caption;
    };
    const Case cases[] = {
        {"missing file", nullptr, " Δεν διαβάστηκε σωστά η διάσταση της μήτρας Α. ", order},
        {"order 0", "0\n", " Δεν διαβάστηκε σωστά η διάσταση της μήτρας Α. ", order},
        {"order 56", "56\n", " Δεν διαβάστηκε σωστά η διάσταση της μήτρας Α. ", order},
        {"second row short", "2\n1 1\n1\n", " Δεν διαβάστηκε σωστά η μήτρα Α. ", matrix},
        {"NaN in the matrix", "2\n1 NaN\n1 1\n1 1\n1 3\n2 2\n", " Δεν διαβάστηκε σωστά η μήτρα Α. ", matrix},
        {"c not numbers", "2\n1 1\n1 1\nx y\n1 3\n2 2\n",
         " Δεν διαβάστηκε σωστά η το επιθυμητό διάνυσμα c (output). ",
         " Πρόσεξε ! Λάθος στην ανάγνωση του διανύσματος c "},
        {"u beyond single precision", "2\n1 1\n1 1\n1 1\n1 1e39\n2 2\n",
         " Δεν διαβάστηκε σωστά η το επιθυμητό διάνυσμα u (total of rows). ",
         " Πρόσεξε ! Λάθος στην ανάγνωση του διανύσματος u "},
        {"v short", "2\n1 1\n1 1\n1 1\n1 3\n2\n",
         " Δεν διαβάστηκε σωστά η το επιθυμητό διάνυσμα v (total of columns). ",
         " Πρόσεξε ! Λάθος στην ανάγνωση του διανύσματος v "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        automation::reset();
        std::filesystem::remove(dir_.path() / "MATRIX_A.d");
        if (c.file != nullptr) write(c.file);
        model::UPDATE_A();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, c.text);
        EXPECT_EQ(boxes()[0].caption, c.caption);
        EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
        EXPECT_TRUE(printed().empty());
        EXPECT_EQ(state::COEFF_A(1, 1), 0.25f);
        EXPECT_EQ(state::COEFF_A(2, 2), 0.25f);
        EXPECT_FALSE(core::unit_is_file(model::MATRIX_A_UNIT));
        EXPECT_TRUE(std::filesystem::is_regular_file(dir_.path() / "MATRIX_A.d"));
    }
}

// Every run reads the file from its first line: a second run after a complete one balances again.
TEST_F(ModelBalancing, SecondRunReadsFromTheStart) {
    write("2\n1 1\n1 1\n1 1\n1 3\n2 2\n");
    model::UPDATE_A();
    automation::reset();
    model::UPDATE_A();
    EXPECT_TRUE(boxes().empty());
    const auto lines = printed();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), record({1.5f, 1.5f}));
}

// MATRIX_A.d that can be neither opened nor created: a box that names it; the program goes on.
TEST_F(ModelBalancing, FileThatCanBeNeitherOpenedNorCreated) {
    std::filesystem::create_directory(dir_.path() / "MATRIX_A.d");
    model::UPDATE_A();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              " Το αρχείο MATRIX_A.d δεν μπορεί ούτε να ανοιχτεί ούτε να δημιουργηθεί στον τρέχοντα φάκελο. ");
    EXPECT_EQ(boxes()[0].caption, " Πρόσεξε ! Λάθος στο άνοιγμα του αρχείου MATRIX_A.d ");
    EXPECT_TRUE(printed().empty());
    EXPECT_FALSE(automation::program_ended());
}

}  // namespace
