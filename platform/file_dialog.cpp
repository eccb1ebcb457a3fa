// The open-file dialog: Qt's own dialog, without an owner, in a loop of its own so that the frame
// stays usable; it accepts a name that does not exist, and the chosen file's folder becomes the
// current directory.

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeView>

#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "platform/layer.h"
#include "platform/transcript.h"

namespace platform {
namespace {

// "Data Files(*.d)" + "*.d" -> "Data Files(*.d)"; patterns joined by ';' become Qt's blank-separated
// list inside the parentheses.
QString name_filter(const win::FILE_FILTER& f) {
    // Joins the patterns with blanks and drops any trailing "(...)" from the trimmed description,
    // so a description that already shows its patterns is not doubled. For example, "Data Files
    // (*.d)" with "*.d;*.e" gives "Data Files (*.d *.e)".
    QString patterns = QString::fromStdString(f.patterns);
    patterns.replace(QChar(';'), QChar(' '));
    QString description = QString::fromStdString(f.description).trimmed();
    const qsizetype open = description.lastIndexOf(QChar('('));
    if (open >= 0 && description.endsWith(QChar(')'))) description.truncate(open);
    return description + QStringLiteral("(") + patterns + QStringLiteral(")");
}

// A relative path is resolved against the current directory as it is before the change.
void enter_folder_of(const QString& path) { QDir::setCurrent(QFileInfo(path).absolutePath()); }

// The detail view's Size, Type and Date columns take the width of what they show; the names have
// the rest.
void fit_columns(QFileDialog& dialog) {
    // The object name "treeView" belongs to Qt's own dialog, which is why the native dialog is
    // turned off. When no such view is found, the columns keep their default sizing.
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree) return;
    auto* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// Takes the next queued answer after the scripted user action. With no answer queued, a default
// FileAnswer is used when auto_answers is set; otherwise starve is called.
int32_t in_test(int32_t& flags, std::string& name_buffer) {
    auto& L = layer();
    perform_user_action();
    FileAnswer answer;
    if (!L.file_answers.empty()) {
        answer = L.file_answers.front();
        L.file_answers.pop_front();
    } else if (!L.auto_answers) {
        starve("the file dialog");
    }
    if (answer.cancel) {
        transcript::event(automation::Event::Kind::FileDialog);
        return 0;
    }
    // The answer's path is made absolute against the current directory, so the caller always gets
    // a full path.
    const QString path = QFileInfo(QString::fromStdString(answer.path)).absoluteFilePath();
    name_buffer = path.toStdString();
    // The flags are replaced, not merged: only OFN_READONLY or nothing remains.
    flags = answer.read_only ? win::OFN_READONLY : 0;
    enter_folder_of(path);
    transcript::event(automation::Event::Kind::FileDialog, 0, 0, name_buffer);
    return 1;
}

}  // namespace
}  // namespace platform

namespace win {

int32_t CHOOSE_FILE_TO_OPEN(std::string_view title, std::span<const FILE_FILTER> filters,
                            std::string_view default_extension, int32_t& flags, std::string& name_buffer,
                            int32_t* filter_index) {
    return platform::on_gui([&]() -> int32_t {
        // Runs on the GUI thread, and refuses to start once the program has ended.
        platform::throw_if_ended();
        if (platform::layer().test_mode) {
            // The request is logged before it is answered. A null filter_index is logged as 1.
            platform::transcript::file_dialog({std::string(core::c_text(title)),
                                               {filters.begin(), filters.end()},
                                               std::string(default_extension),
                                               std::string(core::c_text(name_buffer)),
                                               filter_index ? *filter_index : 1,
                                               (flags & OFN_READONLY) != 0});
            return platform::in_test(flags, name_buffer);
        }

        QFileDialog dialog(nullptr, QString::fromStdString(std::string(core::c_text(title))));
        // The detail view and the grid layout used below exist only in Qt's own dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile lets the user type a name that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        QStringList names;
        for (const auto& f : filters) names << platform::name_filter(f);
        if (!names.isEmpty()) {
            dialog.setNameFilters(names);
            // filter_index counts from 1. A value that is out of range (0 gives -1, or 3 with two
            // filters) selects the first filter.
            const qsizetype first = filter_index ? *filter_index - 1 : 0;
            dialog.selectNameFilter(names.at(first >= 0 && first < names.size() ? first : 0));
        }
        dialog.setDefaultSuffix(QString::fromStdString(std::string(default_extension)));
        // Trailing blanks are cut from the previous name before it is preselected.
        const QString previous = QString::fromStdString(std::string(core::trim_right(core::c_text(name_buffer))));
        if (!previous.isEmpty()) dialog.selectFile(previous);
        // The dialog owns the check box, so it is destroyed with the dialog when this call
        // returns.
        auto* read_only = new QCheckBox(QStringLiteral("Open as read-only"), &dialog);
        read_only->setChecked((flags & OFN_READONLY) != 0);
        // Added on a new row spanning every column. Without a grid layout the box is not shown,
        // and its initial state becomes the returned flag.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(read_only, grid->rowCount(), 0, 1, grid->columnCount());
        platform::fit_columns(dialog);
        // Non-modal, with a local event loop: this call waits for the dialog's end while the other
        // windows keep handling events.
        dialog.setWindowModality(Qt::NonModal);
        QEventLoop loop;
        QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog.show();
        dialog.raise();
        dialog.activateWindow();
        loop.exec();
        // On cancel, name_buffer, flags and filter_index keep their values.
        if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
        const QString path = dialog.selectedFiles().first();
        name_buffer = path.toStdString();
        flags = read_only->isChecked() ? OFN_READONLY : 0;
        // The chosen filter is written back counting from 1, and only when it is one of the given
        // filters.
        if (filter_index && names.contains(dialog.selectedNameFilter()))
            *filter_index = static_cast<int32_t>(names.indexOf(dialog.selectedNameFilter())) + 1;
        platform::enter_folder_of(path);
        return 1;
    });
}

}  // namespace win
