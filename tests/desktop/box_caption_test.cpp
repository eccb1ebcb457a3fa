// A box is at least as wide as its caption, measured in the application's font, plus the room of
// the title bar's buttons, so that a window manager shows the whole caption.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QWindow>

#include <string>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "platform/message_box.h"
#include "tests/desktop/desktop.h"
#include "tests/support/program.h"

namespace {

struct Box {
    const char* caption;
    const char* text;
};

// The program's longest captions, and the short one whose Latin T was cut.
const Box kBoxes[] = {
    {"  Προτιμότερο είναι να κλείσεις το πρόγραμμα και να ξεκινήσεις από την αρχή. ",
     " Καλύτερα να εμφανίσεις τις βοηθητικές πληροφορίες, πρίν ανοίξεις αρχείο δεδομένων."},
    {" Πρόσεξε ! Λάθος στην ανάγνωση των αποχωρούντων από κάθε στάδιο ",
     " Δεν διαβάστηκαν ή δεν δόθηκαν σωστά οι εκροές από κάθε στάδιο. "},
    {"    Δεν πάτησες το Enter και το πρόγραμμα θα κλείσει... ",
     ".....κλείσε και το παράθυρο για βοηθητικές πληροφορίες αν εμφανιστεί..."},
    {" Αφού δεν πάτησες το Enter, το πρόγραμμα θα κλείσει.", " Πάτησε Cancel, στο πλαίσιο αναζήτησης αρχείου δεδομένων. "},
    {"Tερματισμός προγράμματος", "Πάτησε το ΟΚ για τερματισμό"},
    {" Pathname του αρχείου που άνοιξε ", "/tmp/model.d"},
};

TEST(BoxesOnScreen, TheLongestCaptionsFit) {
    if (!desktop::have_display()) GTEST_SKIP() << "needs an X server (scripts/with_xserver.sh)";
    support::start_program();
    for (const Box& b : kBoxes) {
        SCOPED_TRACE(b.caption);
        for (const bool yes_no : {false, true}) {
            auto box = platform::message_box(b.text, b.caption, win::MSG_WARNING, yes_no);
            box->show();
            ASSERT_TRUE(automation::run_until([&] { return box->windowHandle() && box->windowHandle()->isExposed(); }));
            const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromUtf8(b.caption));
            EXPECT_GE(box->width(), caption + platform::kTitleButtons);
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8(b.caption));
            box->hide();
        }
    }
}

}  // namespace
