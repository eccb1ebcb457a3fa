// Other programs, the beep and today's date.

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "platform/layer.h"
#include "platform/system_services.h"
#include "platform/transcript.h"

#ifndef DROVENA_SOURCE_DIR
#define DROVENA_SOURCE_DIR ""
#endif

namespace platform {
namespace {

// A desktop text editor of this machine, empty when there is none.
QString text_editor() {
    static const char* const editors[] = {"gnome-text-editor", "gedit", "kwrite", "kate",  "mousepad", "pluma",
                                          "xed",               "featherpad", "leafpad", "geany", "xedit"};
    for (const char* name : editors) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

// A page of the current directory, else the one installed with the program.
QString help_page(const QString& name) {
    if (QFileInfo(name).isFile()) return QFileInfo(name).absoluteFilePath();
    const QString folder = QString::fromStdString(resources_folder());
    if (!folder.isEmpty()) {
        const QFileInfo page(folder + QFileInfo(name).fileName());
        if (page.isFile()) return page.absoluteFilePath();
    }
    return name;
}

}  // namespace

std::string resources_folder() {
    if (layer().test_mode && layer().resources_folder) return *layer().resources_folder;
    const QString exe = QCoreApplication::applicationDirPath();
    const QStringList places = {exe + QStringLiteral("/resources"), exe + QStringLiteral("/../resources"),
                                exe + QStringLiteral("/../share/drovena"),
                                QStringLiteral(DROVENA_SOURCE_DIR "/resources")};
    for (const QString& place : places) {
        const QFileInfo folder(place);
        if (folder.isDir()) return (folder.canonicalFilePath() + QChar('/')).toStdString();
    }
    return {};
}

}  // namespace platform

namespace win {

void START_PROGRAM(std::string_view command_line) {
    const std::string line(core::c_text(command_line));
    platform::on_gui([&] {
        if (platform::layer().test_mode) {
            platform::transcript::program_started(line);
            platform::transcript::event(automation::Event::Kind::ProgramStarted, 0, 0, line);
            return;
        }
        QStringList words = QString::fromStdString(line).split(QChar(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) return;
        const QString program = words.takeFirst();
        const QString name = program.toLower();
        QString executable;
        QStringList arguments = words;
        if (name == QStringLiteral("notepad.exe") || name == QStringLiteral("notepad")) {
            executable = platform::text_editor();
        } else if (name == QStringLiteral("explorer.exe") || name == QStringLiteral("explorer")) {
            executable = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
            for (QString& a : arguments) a = platform::help_page(a);
        } else {
            executable = QStandardPaths::findExecutable(program);
        }
        if (executable.isEmpty()) return;  // nothing to start: silent, as for a failed start
        QProcess::startDetached(executable, arguments);
    });
}

void SOUND_BEEP(int32_t, int32_t) {
    platform::on_gui([] {
        if (!platform::layer().test_mode) QApplication::beep();
    });
}

void CURRENT_DATE_LONG(std::string& text) {
    QDate today = QDate::currentDate();
    {
        auto& L = platform::layer();
        std::lock_guard lock(L.date_mutex);
        if (L.test_mode && L.fixed_date) today = QDate((*L.fixed_date)[0], (*L.fixed_date)[1], (*L.fixed_date)[2]);
    }
    const QString date = QLocale::system().toString(today, QLocale::LongFormat);
    text = core::fit(date.toStdString(), 50);
}

}  // namespace win
