// Modal dialogs made from dialog templates, on Qt widgets: the record that a template prepares, the
// dialog built from it in the template's font and dialog units, the controls' routines, and in test
// mode the steps that drive a dialog and the records of what it showed.

#include "platform/dialogs.h"

#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>

#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "platform/dialog_template.h"
#include "platform/font_description.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/qt_text.h"
#include "platform/transcript.h"

namespace win {

// The record behind a DIALOG: its template and what the program set, the routines, and while the
// dialog runs, its widgets.
struct DialogState {
    // Holds what the program sets for one control, kept apart from the template so that the
    // DIALOG_SET_* calls work both before and between runs. widget is a QPointer, so it reads null
    // once Qt deletes the widget.
    struct Control {
        std::vector<std::string> items;  // a list box's items, in the order they were counted
        // Counts from 1, matching the Qt::UserRole value that show_items stores in each row.
        int32_t selected = 0;            // a list box's selected item, from 1; 0 none
        std::string text;                // the other controls' text
        DialogRoutine routine;
        QPointer<QWidget> widget;
    };
    platform::DialogTemplate form;
    // DIALOG_LOAD resizes this to match, so index i here and index i in form.controls describe the
    // same control.
    std::vector<Control> controls;  // parallel to form.controls

    // While the dialog runs.
    DIALOG* record = nullptr;  // the record DIALOG_RUN_MODAL was given, passed to the routines
    // Becomes null once the QDialog is destroyed, so finish and End check it before use.
    QPointer<QDialog> dialog;
    // finish and the finished handler in build set closed once per run, so the first close decides
    // the result.
    bool running = false, closed = false;
    bool quiet = false;       // the layer itself changes the widgets: no routine is called
    int32_t result = 0;
    // DIALOG_CLOSE uses this as the result, so a routine that closes the dialog returns its own
    // control's id. It is 0 outside any routine.
    int32_t calling = 0;      // the control whose routine runs
    std::exception_ptr error;  // thrown by a routine; carried past Qt and rethrown
    // Set by run_in_test; DIALOG_RUN_MODAL uses it to store the result into that record.
    int record_index = -1;    // test mode: in the records of the automation hook
};

}  // namespace win

namespace platform {
namespace {

using win::DialogState;
using Control = DialogState::Control;

// Test-mode state kept across dialogs. Each run_in_test takes at most one entry from steps and
// appends one record and one picture.
struct Store {
    // A nullopt value hides a template, and override_template stores it even when the id is built
    // in.
    std::map<int32_t, std::optional<std::string>> overrides;  // test mode: templates replaced
    std::deque<std::vector<automation::DialogStep>> steps;
    std::vector<automation::DialogRecord> records;
    std::vector<QImage> pictures;  // parallel to records: each dialog as it opened
};

Store& store() { return immortal<Store>(); }

// In test mode an override wins, and a nullopt override makes the id unknown. Otherwise the
// built-in list is searched, and nullopt means no template has the id.
std::optional<std::string> template_text(int32_t id) {
    if (layer().test_mode) {
        const auto& overrides = store().overrides;
        if (const auto it = overrides.find(id); it != overrides.end()) return it->second;
    }
    for (const auto& [built_in, text] : built_in_dialog_templates())
        if (built_in == id) return std::string(text);
    return std::nullopt;
}

// The index of the control in the template, -1 when there is none of that id.
int index_of(const DialogState& s, int32_t id) {
    // control returns an address inside form.controls, so subtracting the vector's start gives the
    // index. For NO_CONTROL_ID it returns null, which gives -1.
    const DialogControl* c = s.form.control(id);
    return c ? static_cast<int>(c - s.form.controls.data()) : -1;
}

// The keys of a list box where nothing is selected: the first Up or Down selects the first item
// (not the one after the item that merely has the focus frame), and End or Page Down go from the
// first item (Qt's list would stay on it).
class ListKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Acts only on key presses to a non-empty list that has nothing selected. Up and Down are
    // consumed after row 0 is made current, which in single selection also selects it. For any
    // other key, row 0 becomes current without being selected, and false lets the list move from
    // there.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* list = qobject_cast<QListWidget*>(watched);
        if (event->type() != QEvent::KeyPress || !list || list->count() == 0 || !list->selectedItems().isEmpty())
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            list->setCurrentRow(0);
            return true;
        }
        if (!list->currentIndex().isValid())
            list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        return false;
    }
};

// While one exists, quiet is set, so the list's selection handler ignores changes the layer makes
// itself. The destructor restores the earlier value, so nested scopes and exceptions leave the
// flag correct.
class Quiet {
public:
    explicit Quiet(DialogState& s) : s_(s), saved_(s.quiet) { s.quiet = true; }
    ~Quiet() { s_.quiet = saved_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    DialogState& s_;
    bool saved_;
};

// The template's font: the 10-point "System" font stands for a sans face of that size.
QFont font_of(const DialogTemplate& t) {
    QString family = qtext(stand_in_family(t.font_face));
    // The name is compared case-insensitively. The SansSerif hint lets Qt choose a sans face when
    // the named family is missing.
    if (family.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0) family = QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(t.font_points);
    return font;
}

// Measures all 52 letters in one advance and takes ascent plus descent as the height; base_units
// reduces them to pixels per 4 and per 8 dialog units.
BaseUnits units_of(const QFont& font) {
    const QFontMetrics fm(font);
    return base_units(fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                      fm.ascent() + fm.descent());
}

// Position and size are each scaled and rounded separately, so a control's right edge is not
// always the rounded sum of x and width.
QRect pixels(const DialogControl& c, BaseUnits b) {
    return {horizontal_pixels(c.x, b), vertical_pixels(c.y, b), horizontal_pixels(c.width, b),
            vertical_pixels(c.height, b)};
}

// Closes the running dialog with `result` (once).
void finish(DialogState& s, int32_t result) {
    // Has no effect when the dialog is not running or already closed, so the first result stands.
    // Example: a routine that throws closes with 0, and a later DIALOG_CLOSE changes nothing.
    if (!s.running || s.closed) return;
    s.closed = true;
    s.result = result;
    if (s.dialog) s.dialog->done(result);
}

// Calls the control's routine, if it has one. What it throws is kept for DIALOG_RUN_MODAL, which
// rethrows it once Qt has returned; the dialog closes.
void call_routine(DialogState& s, std::size_t i, int32_t event) {
    const win::DialogRoutine routine = s.controls[i].routine;  // the routine may register another
    // Nothing is called without a routine, outside a run (record is null), or once a routine has
    // thrown, so at most one exception is kept.
    if (!routine || !s.record || s.error) return;
    const int32_t saved = s.calling;
    // calling is restored after the call, even when it throws, so a routine run from inside
    // another leaves the outer id in place.
    s.calling = s.form.controls[i].id;
    try {
        routine(*s.record, s.form.controls[i].id, event);
    } catch (...) {
        // Any exception is kept, and the dialog closes with 0.
        s.error = std::current_exception();
        finish(s, 0);
    }
    s.calling = saved;
}

// Shows a list box's items: sorted by code point when its template says so, each item knowing its
// index; the selection kept.
void show_items(DialogState& s, std::size_t i) {
    // Before build and after a run the widget is null, so only the stored items change. build
    // calls this again for each control.
    auto* list = qobject_cast<QListWidget*>(s.controls[i].widget.data());
    if (!list) return;
    const Control& c = s.controls[i];
    std::vector<std::size_t> order(c.items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (s.form.controls[i].has("sorted")) order = sorted_order(c.items);
    // Keeps clear and setCurrentItem from running the routine or overwriting selected.
    Quiet quiet(s);
    list->clear();
    for (const std::size_t k : order) {
        auto* item = new QListWidgetItem(qtext(c.items[k]), list);
        // Stores the original index from 1, so a row maps back to c.items whatever the shown
        // order. Example: items {"b", "a"} sorted put "a" in row 0, carrying 2.
        item->setData(Qt::UserRole, static_cast<int>(k + 1));
        // selected 0 matches no item, so nothing is shown as selected.
        if (static_cast<int32_t>(k + 1) == c.selected) list->setCurrentItem(item);
    }
}

QWidget* make_control(DialogState& s, std::size_t i, QDialog* dialog) {
    const DialogControl& t = s.form.controls[i];
    Control& c = s.controls[i];
    QWidget* w = nullptr;
    switch (t.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(qtext(c.text), dialog);
        button->setDefault(t.has("default"));
        // The lambdas capture s by reference. A button with a routine reports the click; one
        // without closes the dialog with its id, which is -1 for a control written with '-'.
        QObject::connect(button, &QPushButton::clicked, [&s, i] {
            if (s.controls[i].routine) call_routine(s, i, win::DIALOG_CLICKED);
            else finish(s, s.form.controls[i].id);
        });
        w = button;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(dialog);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->setTextElideMode(Qt::ElideNone);  // an item wider than the list is cut, not shortened
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(t.has("vertical-scroll") ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // One of client-edge or static-edge gives a sunken panel one pixel wide, and both together
        // give a width of 2. Otherwise border gives a plain box, and no style gives no frame.
        if (t.has("client-edge") || t.has("static-edge")) {
            list->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            list->setLineWidth(t.has("client-edge") && t.has("static-edge") ? 2 : 1);
        } else {
            list->setFrameStyle(t.has("border") ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        }
        // Parented to the list, so the filter is deleted with it.
        list->installEventFilter(new ListKeys(list));
        QObject::connect(list, &QListWidget::itemSelectionChanged, [&s, i, list] {
            if (s.quiet) return;
            const auto chosen = list->selectedItems();
            // The stored index is set before the routine runs, so DIALOG_GET_TEXT inside the
            // routine sees the new choice. An empty selection stores 0.
            s.controls[i].selected = chosen.isEmpty() ? 0 : chosen.first()->data(Qt::UserRole).toInt();
            call_routine(s, i, win::DIALOG_SELECTION_CHANGED);
        });
        w = list;
        break;
    }
    case ControlKind::EditBox: {
        auto* edit = new QLineEdit(qtext(c.text), dialog);
        edit->setFrame(t.has("border") || t.has("client-edge"));
        // Qt emits textEdited for user edits only, not for setText, so DIALOG_SET_TEXT never runs
        // this routine. The text is stored before the call.
        QObject::connect(edit, &QLineEdit::textEdited, [&s, i](const QString& text) {
            s.controls[i].text = text.toStdString();
            call_routine(s, i, win::DIALOG_TEXT_CHANGED);
        });
        w = edit;
        break;
    }
    case ControlKind::StaticText: {
        auto* label = new QLabel(dialog);
        // Plain text, so markup in the template's text is shown as written.
        label->setTextFormat(Qt::PlainText);
        label->setText(qtext(c.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        w = label;
        break;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(qtext(c.text), dialog);
        group->setAttribute(Qt::WA_TransparentForMouseEvents);  // the controls inside take the clicks
        w = group;
        break;
    }
    }
    const bool focusable = t.kind == ControlKind::PushButton || t.kind == ControlKind::ListBox ||
                           t.kind == ControlKind::EditBox;
    // Only buttons, list boxes and edit boxes take focus. tab-stop gives focus by Tab and click,
    // and without it only by click.
    w->setFocusPolicy(!focusable ? Qt::NoFocus : t.has("tab-stop") ? Qt::StrongFocus : Qt::ClickFocus);
    return w;
}

std::unique_ptr<QDialog> build(DialogState& s) {
    // CustomizeWindowHint drops the default title-bar decorations, so a title appears only with
    // caption, and the system menu and close button only with system-menu.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (s.form.has("caption")) flags |= Qt::WindowTitleHint;
    if (s.form.has("system-menu")) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    auto dialog = std::make_unique<QDialog>(layer().frame, flags);
    dialog->setWindowTitle(qtext(s.form.caption));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setSizeGripEnabled(false);
    const QFont font = font_of(s.form);
    dialog->setFont(font);
    const BaseUnits b = units_of(font);
    // Fixed to the template's size and scaled like the controls, with no size grip, so the layout
    // in dialog units cannot be stretched.
    dialog->setFixedSize(horizontal_pixels(s.form.width, b), vertical_pixels(s.form.height, b));
    std::vector<QWidget*> groups;
    for (std::size_t i = 0; i < s.controls.size(); ++i) {  // in template order, which is the tab order
        QWidget* w = make_control(s, i, dialog.get());
        w->setGeometry(pixels(s.form.controls[i], b));
        // Stored before show_items, which finds the list through this pointer.
        s.controls[i].widget = w;
        if (s.form.controls[i].kind == ControlKind::GroupBox) groups.push_back(w);
        show_items(s, i);
    }
    // Lowering group boxes puts them below the controls drawn inside them, wherever they stand in
    // the list.
    for (QWidget* g : groups) g->lower();
    QObject::connect(dialog.get(), &QDialog::finished, [&s] {  // also from its title bar or Escape
        // A close that bypasses finish still marks the run closed, with result 0, and is ignored
        // when finish has already set a result.
        if (s.running && !s.closed) {
            s.closed = true;
            s.result = 0;
        }
    });
    // A centred dialog stands in the middle of the screen, another at its place in the frame.
    if (s.form.has("centred")) {
        // Without a screen the dialog stays wherever Qt places it.
        if (const QScreen* screen = layer().frame->screen()) {
            QRect r(QPoint(0, 0), dialog->size());
            r.moveCenter(screen->availableGeometry().center());
            dialog->move(r.topLeft());
        }
    } else {
        // Puts the dialog's top-left corner at the global position of the frame area's origin.
        dialog->move(layer().frame->area()->mapToGlobal(QPoint(0, 0)));
    }
    return dialog;
}

// ---- Test mode ------------------------------------------------------------------------------------

automation::DialogRecord record_of(const DialogState& s, const QDialog& dialog) {
    // Combines the template's values with what the widgets actually show: the title, the pixel
    // sizes, the family Qt resolved, and base units measured again from the dialog's font.
    automation::DialogRecord r;
    r.id = s.form.id;
    r.caption = dialog.windowTitle().toStdString();
    r.styles = s.form.styles;
    r.width = s.form.width;
    r.height = s.form.height;
    r.pixel_width = dialog.width();
    r.pixel_height = dialog.height();
    r.font_points = s.form.font_points;
    r.font_face = s.form.font_face;
    r.font_family = QFontInfo(dialog.font()).family().toStdString();
    const BaseUnits b = units_of(dialog.font());
    r.base_x = b.x;
    r.base_y = b.y;
    for (std::size_t i = 0; i < s.controls.size(); ++i) {
        const DialogControl& t = s.form.controls[i];
        automation::DialogControlRecord c;
        c.id = t.id;
        c.kind = std::string(kind_name(t.kind));
        c.styles = t.styles;
        c.x = t.x;
        c.y = t.y;
        c.width = t.width;
        c.height = t.height;
        const QWidget* w = s.controls[i].widget;
        // A control whose widget is gone is left out of r.controls, so the record can list fewer
        // controls than the template.
        if (!w) continue;
        const QRect g = w->geometry();
        c.pixel_x = g.x();
        c.pixel_y = g.y();
        c.pixel_width = g.width();
        c.pixel_height = g.height();
        // A list box's items are recorded in the order shown, so a sorted list appears sorted.
        if (auto* button = qobject_cast<const QPushButton*>(w)) c.text = button->text().toStdString();
        else if (auto* edit = qobject_cast<const QLineEdit*>(w)) c.text = edit->text().toStdString();
        else if (auto* label = qobject_cast<const QLabel*>(w)) c.text = label->text().toStdString();
        else if (auto* group = qobject_cast<const QGroupBox*>(w)) c.text = group->title().toStdString();
        else if (auto* list = qobject_cast<const QListWidget*>(w))
            for (int row = 0; row < list->count(); ++row) c.items.push_back(list->item(row)->text().toStdString());
        r.controls.push_back(std::move(c));
    }
    return r;
}

// A logic_error thrown from here leaves through run_in_test and DIALOG_RUN_MODAL, whose End guard
// still hides the dialog.
[[noreturn]] void step_fault(const std::string& what) { throw std::logic_error("dialog step: " + what); }

// index is set even when the step fails, but callers only read it after a successful return.
QWidget* widget_for(DialogState& s, int32_t id, int& index) {
    index = index_of(s, id);
    if (index < 0 || !s.controls[static_cast<std::size_t>(index)].widget)
        step_fault("dialog " + std::to_string(s.form.id) + " has no control " + std::to_string(id));
    return s.controls[static_cast<std::size_t>(index)].widget;
}

// Focus first, as a typed key would need. Printable characters go as key 0 carrying their text.
// Both events are delivered at once, so any routine has run by the time this returns.
void send_key(QWidget* w, int key, const QString& text) {
    w->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

void click_item(DialogState& s, int32_t id, const std::string& wanted) {
    int index = 0;
    auto* list = qobject_cast<QListWidget*>(widget_for(s, id, index));
    if (!list) step_fault("control " + std::to_string(id) + " is no list box");
    const Control& c = s.controls[static_cast<std::size_t>(index)];
    const std::string_view want = core::trim_right(wanted);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        // Items are matched through their original index rather than their row, so sorting makes
        // no difference, and the first match wins.
        const auto k = static_cast<std::size_t>(item->data(Qt::UserRole).toInt() - 1);
        if (core::trim_right(c.items.at(k)) != want) continue;
        // Lays out the items so that visualItemRect gives the item's real place before the click.
        list->doItemsLayout();
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QWidget* viewport = list->viewport();
        const QPointF local(at);
        QMouseEvent press(QEvent::MouseButtonPress, local, viewport->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
        // The press selects the item, and its routine may close the dialog; in that case no
        // release is sent.
        if (s.closed) return;
        QMouseEvent release(QEvent::MouseButtonRelease, local, viewport->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &release);
        return;
    }
    step_fault("list " + std::to_string(id) + " has no item \"" + wanted + "\"");
}

void perform(DialogState& s, QDialog& dialog, const automation::DialogStep& step) {
    using K = automation::DialogStep::Kind;
    int index = 0;
    switch (step.kind) {
    case K::Choose: click_item(s, step.control, step.text); break;
    case K::Type: {
        QWidget* w = widget_for(s, step.control, index);
        // Each character is sent as its own key press and release. A newline or carriage return
        // becomes Return, '\b' becomes Backspace, and anything else goes as text. Typing stops
        // quietly once a routine has thrown.
        for (const QChar ch : qtext(step.text)) {
            if (s.closed) step_fault("keys are left after dialog " + std::to_string(s.form.id) + " closed");
            if (s.error) return;
            if (ch == QChar('\n') || ch == QChar('\r')) send_key(w, Qt::Key_Return, QStringLiteral("\r"));
            else if (ch == QChar('\b')) send_key(w, Qt::Key_Backspace, QString());
            else send_key(w, 0, QString(ch));
        }
        break;
    }
    case K::Key: {
        QWidget* w = widget_for(s, step.control, index);
        switch (step.key) {
        case automation::DialogKey::Up: send_key(w, Qt::Key_Up, QString()); break;
        case automation::DialogKey::Down: send_key(w, Qt::Key_Down, QString()); break;
        case automation::DialogKey::Home: send_key(w, Qt::Key_Home, QString()); break;
        case automation::DialogKey::End: send_key(w, Qt::Key_End, QString()); break;
        case automation::DialogKey::Enter: send_key(w, Qt::Key_Return, QStringLiteral("\r")); break;
        case automation::DialogKey::Escape: send_key(w, Qt::Key_Escape, QStringLiteral("\x1b")); break;
        }
        break;
    }
    case K::Press: {
        auto* button = qobject_cast<QPushButton*>(widget_for(s, step.control, index));
        if (!button) step_fault("control " + std::to_string(step.control) + " is no push button");
        button->click();
        break;
    }
    // Closes the dialog as its title bar would, so the finished handler in build sets result 0
    // unless a result is already fixed.
    case K::Close: dialog.close(); break;
    }
}

void run_in_test(DialogState& s, QDialog& dialog) {
    auto& st = store();
    // The dialog is shown but no event loop runs, so every step below runs synchronously on this
    // call.
    dialog.show();
    for (const auto& c : s.controls)
        if (auto* list = qobject_cast<QListWidget*>(c.widget.data())) list->doItemsLayout();
    // Remembered so that DIALOG_RUN_MODAL can fill in the result and open fields of this record
    // later.
    s.record_index = static_cast<int>(st.records.size());
    st.records.push_back(record_of(s, dialog));
    st.pictures.push_back(dialog.grab().toImage());
    transcript::event(automation::Event::Kind::Dialog, 0, s.form.id, s.form.caption);

    std::vector<automation::DialogStep> steps;
    // Each dialog takes the oldest queued list of steps; with none queued it runs no steps.
    const bool queued = !st.steps.empty();
    if (queued) {
        steps = std::move(st.steps.front());
        st.steps.pop_front();
    }
    for (const auto& step : steps) {
        if (s.closed) step_fault("a step is left after dialog " + std::to_string(s.form.id) + " closed");
        perform(s, dialog, step);
        if (s.error) return;
    }
    // A step closed the dialog, so its result stands. Otherwise the dialog is closed below and
    // gives 0; starve is called first unless auto_answers is set.
    if (s.closed) return;
    if (!layer().auto_answers) starve("a dialog");
    dialog.close();  // from its title bar
}

}  // namespace

namespace dialogs {

// Each call queues the steps for one future dialog, and dialogs take them in the order queued.
void queue_steps(std::vector<automation::DialogStep> steps) { store().steps.push_back(std::move(steps)); }

// Passing nullopt makes the id unknown in test mode, even for a built-in template.
void override_template(int32_t id, std::optional<std::string> text) { store().overrides[id] = std::move(text); }

// Returns a copy, so later dialogs do not change a result already taken.
std::vector<automation::DialogRecord> records() { return store().records; }

// An index past the end gives an empty image.
QImage picture(std::size_t index) {
    const auto& pictures = store().pictures;
    return index < pictures.size() ? pictures[index] : QImage();
}

// Overrides stay in place; only the steps, records and pictures are cleared.
void reset() {
    auto& st = store();
    st.steps.clear();
    st.records.clear();
    st.pictures.clear();
}

}  // namespace dialogs
}  // namespace platform

namespace win {

using platform::layer;

bool DIALOG_LOAD(DIALOG& dlg, int32_t template_id) {
    return platform::on_gui([&]() -> bool {
        // A running dialog keeps its record. In any other case dlg is emptied first, so a failed
        // load leaves an empty DIALOG.
        if (dlg.state && dlg.state->running) return false;
        dlg = DIALOG{};
        const auto text = platform::template_text(template_id);
        if (!text) return false;
        auto reading = platform::read_dialog_template(*text);
        // The template must name the id it was loaded for. Example: a text loaded for 5 that says
        // dialog 6 is refused.
        if (reading.dialog && reading.dialog->id != template_id)
            reading = {std::nullopt, "it names itself dialog " + std::to_string(reading.dialog->id)};
        if (!reading.dialog) {
            std::fprintf(stderr, "dialog template %d cannot be read: %s\n", template_id, reading.error.c_str());
            return false;
        }
        auto s = std::make_shared<DialogState>();
        s->form = std::move(*reading.dialog);
        s->controls.resize(s->form.controls.size());
        // Each control starts with its template text, which DIALOG_SET_TEXT and DIALOG_GET_TEXT
        // then use.
        for (std::size_t i = 0; i < s->controls.size(); ++i) s->controls[i].text = s->form.controls[i].text;
        dlg.template_id = template_id;
        dlg.state = std::move(s);
        return true;
    });
}

bool DIALOG_SET_INT(DIALOG& dlg, int32_t control, int32_t value, int32_t index) {
    return platform::on_gui([&]() -> bool {
        // Only the item count (LIST_ITEM_COUNT) can be set, from 0 to 32767, and only on a list
        // box.
        if (!dlg.state || index != LIST_ITEM_COUNT || value < 0 || value > 32767) return false;
        DialogState& s = *dlg.state;
        const int i = platform::index_of(s, control);
        if (i < 0 || s.form.controls[static_cast<std::size_t>(i)].kind != platform::ControlKind::ListBox) return false;
        auto& c = s.controls[static_cast<std::size_t>(i)];
        // Keeps the first items, drops the rest or adds empty ones. A selection beyond the new
        // count is cleared. Example: selected 5 with value 3 gives 0, while selected 3 stays.
        c.items.resize(static_cast<std::size_t>(value));
        if (c.selected > value) c.selected = 0;
        platform::show_items(s, static_cast<std::size_t>(i));
        return true;
    });
}

bool DIALOG_SET_TEXT(DIALOG& dlg, int32_t control, std::string_view text, int32_t index) {
    return platform::on_gui([&]() -> bool {
        if (!dlg.state) return false;
        DialogState& s = *dlg.state;
        const int i = platform::index_of(s, control);
        if (i < 0) return false;
        const auto at = static_cast<std::size_t>(i);
        auto& c = s.controls[at];
        if (s.form.controls[at].kind == platform::ControlKind::ListBox) {
            // List items are addressed from 1 and must already exist. The item count set by
            // DIALOG_SET_INT bounds them.
            if (index < 1 || index > static_cast<int32_t>(c.items.size())) return false;
            c.items[static_cast<std::size_t>(index - 1)] = std::string(text);
            platform::show_items(s, at);
            return true;
        }
        // Every other kind has one text, addressed only by index 0.
        if (index != 0) return false;
        c.text = std::string(text);
        if (QWidget* w = c.widget) {
            // Quiet keeps the widget updates from reaching the routines.
            platform::Quiet quiet(s);
            const QString shown = platform::qtext(text);
            if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(shown);
            else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(shown);
            else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(shown);
            else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(shown);
        }
        return true;
    });
}

bool DIALOG_GET_TEXT(DIALOG& dlg, int32_t control, std::string& text, int32_t length) {
    return platform::on_gui([&]() -> bool {
        if (!dlg.state) return false;
        const DialogState& s = *dlg.state;
        const int i = platform::index_of(s, control);
        if (i < 0) return false;
        const auto& c = s.controls[static_cast<std::size_t>(i)];
        std::string_view value = c.text;
        if (s.form.controls[static_cast<std::size_t>(i)].kind == platform::ControlKind::ListBox)
            value = c.selected > 0 ? std::string_view(c.items[static_cast<std::size_t>(c.selected - 1)]) : std::string_view();
        // A negative length counts as 0.
        text = core::fit(value, std::max<int32_t>(length, 0));
        return true;
    });
}

bool DIALOG_ON_EVENT(DIALOG& dlg, int32_t control, DialogRoutine routine) {
    return platform::on_gui([&]() -> bool {
        if (!dlg.state) return false;
        DialogState& s = *dlg.state;
        const int i = platform::index_of(s, control);
        if (i < 0) return false;
        const auto kind = s.form.controls[static_cast<std::size_t>(i)].kind;
        // Only kinds that take focus can have a routine; static text and group boxes are refused.
        if (kind != platform::ControlKind::PushButton && kind != platform::ControlKind::ListBox &&
            kind != platform::ControlKind::EditBox)
            return false;
        // The routine may be replaced during a run, because call_routine works on a copy.
        s.controls[static_cast<std::size_t>(i)].routine = std::move(routine);
        return true;
    });
}

int32_t DIALOG_RUN_MODAL(DIALOG& dlg) {
    return platform::on_gui([&]() -> int32_t {
        platform::throw_if_ended();
        // This shared pointer keeps the state alive even if a routine empties or reloads dlg.
        const std::shared_ptr<DialogState> keep = dlg.state;  // the routines may empty the record
        // Returns -1 without a loaded dialog or when it is already running.
        if (!keep || keep->running) return -1;
        DialogState& s = *keep;
        s.running = true;
        s.closed = false;
        s.result = 0;
        s.calling = 0;
        s.error = nullptr;
        s.record = &dlg;
        std::unique_ptr<QDialog> dialog = platform::build(s);
        s.dialog = dialog.get();
        // Runs on every way out, exceptions included. It is declared after dialog, so it runs
        // first and hides the dialog while the dialog still exists, then leaves no stale widget
        // pointers.
        struct End {
            DialogState& s;
            ~End() {
                s.running = false;
                s.record = nullptr;
                if (s.dialog) s.dialog->hide();
                for (auto& c : s.controls) c.widget = nullptr;
            }
        } end{s};
        if (layer().test_mode) platform::run_in_test(s, *dialog);
        else dialog->exec();
        // If nothing closed the dialog, this fixes the result at 0; otherwise it changes nothing.
        platform::finish(s, 0);
        // A routine's exception is rethrown only here, after Qt has returned.
        if (s.error) std::rethrow_exception(s.error);
        if (layer().test_mode && s.record_index >= 0) {
            auto& r = platform::store().records.at(static_cast<std::size_t>(s.record_index));
            r.result = s.result;
            r.open = false;
        }
        return s.result;
    });
}

void DIALOG_CLOSE(DIALOG& dlg) {
    platform::on_gui([&] {
        // The result is the id of the control whose routine is running, or 0 outside any routine;
        // nothing happens when the dialog is not running.
        if (dlg.state) platform::finish(*dlg.state, dlg.state->calling);
    });
}

void DIALOG_RELEASE(DIALOG& dlg) {
    platform::on_gui([&] {
        // A running dialog cannot be released. Otherwise dlg is emptied, giving up its share of
        // the state.
        if (dlg.state && dlg.state->running) return;
        dlg = DIALOG{};
    });
}

}  // namespace win
