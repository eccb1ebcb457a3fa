#pragma once
// The frame: the single top-level window, with the menu bar, the status bar and the area that holds
// the child windows. Internal to `platform`.

#include <QMainWindow>

#include <cstdint>

class QMdiArea;

namespace platform {

class ChildWindow;

class Frame : public QMainWindow {
public:
    Frame();
    QMdiArea* area() const { return area_; }
    // Sizes a child window to show its surface, within the area.
    void fit(ChildWindow* window);
    // Runs a built-in command when the message loop next runs.
    void queue_command(int32_t command);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* area_;
};

}  // namespace platform
