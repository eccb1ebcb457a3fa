// Other programs, the beep and today's date.

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <unistd.h>

#include <functional>
#include <string>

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

// What stands for a command line of the program on this system.
struct Launch {
    QString executable;  // empty when nothing stands for it
    QStringList arguments;
    bool opener = false;  // the desktop's opener: its status tells whether the page was shown
};

Launch launch_of(const std::string& line) {
    QStringList words = QString::fromStdString(line).split(QChar(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return {};
    const QString program = words.takeFirst();
    const QString name = program.toLower();
    Launch launch{{}, words};
    if (name == QStringLiteral("notepad.exe") || name == QStringLiteral("notepad")) {
        launch.executable = text_editor();
    } else if (name == QStringLiteral("explorer.exe") || name == QStringLiteral("explorer")) {
        launch.executable = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        launch.opener = true;
        for (QString& a : launch.arguments) a = help_page(a);
    } else {
        launch.executable = QStandardPaths::findExecutable(program);
    }
    return launch;
}

int& running() {
    static int count = 0;
    return count;
}

// Starts the program as a child that is watched but never waited for. It runs in a session of its
// own, so the signals of this program's terminal do not reach it, and with no input of ours; its
// output goes where ours goes. A failure is reported through `on_failure`, after a pause.
void watch(const Launch& launch, std::function<void()> on_failure) {
    auto* process = new QProcess(layer().app);  // deletes itself when the program has ended
    process->setProgram(launch.executable);
    process->setArguments(launch.arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setChildProcessModifier([] { ::setsid(); });
    auto failed = [on_failure = std::move(on_failure)] {
        if (!on_failure) return;
        when_not_paused([on_failure] {
            if (!layer().ended) on_failure();
        });
    };
    auto ended = [process] {
        --running();
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::errorOccurred, [failed, ended](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        ended();
        failed();
    });
    QObject::connect(process, &QProcess::finished,
                     [failed, ended, opener = launch.opener](int code, QProcess::ExitStatus status) {
                         ended();
                         if (opener && (status != QProcess::NormalExit || code != 0)) failed();
                     });
    ++running();
    process->start();
}

}  // namespace

int running_programs() { return running(); }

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

void START_PROGRAM(std::string_view command_line, std::function<void()> on_failure) {
    const std::string line(core::c_text(command_line));
    platform::on_gui([&] {
        auto& L = platform::layer();
        if (L.test_mode) {
            platform::transcript::program_started(line);
            platform::transcript::event(automation::Event::Kind::ProgramStarted, 0, 0, line);
            if (!L.real_program_starts) return;
        }
        const platform::Launch launch = platform::launch_of(line);
        if (launch.executable.isEmpty()) {
            if (on_failure) on_failure();
            return;
        }
        platform::watch(launch, std::move(on_failure));
    });
}

void SOUND_BEEP(int32_t hertz, int32_t ms) {
    platform::on_gui([&] {
        if (platform::layer().test_mode)
            platform::transcript::event(automation::Event::Kind::Beep, 0, hertz, std::to_string(ms));
        else
            QApplication::beep();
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
