#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal dialog to open, from inside that dialog's own event loop: create the
// driver, then make the call that runs the dialog. The action runs once the dialog is the active
// modal widget (one other than the modal widget active when the driver was made, so nested
// dialogs work). If no dialog opens within the time-out the driver gives up; if the action leaves
// its dialog open, the driver fails the test and closes it, so a test never hangs.
class ModalDriver : public QObject {
    Q_OBJECT
public:
    explicit ModalDriver(std::function<void(QWidget* modal)> action, int timeoutMs = 5000);
    ~ModalDriver() override;

    bool Ran() const { return m_ran; }

    // Sends a key press and release to the widget that has the keyboard focus, as typing does.
    static void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types each character of text into whatever has the focus at that moment.
    static void TypeText(const QString& text);

private:
    void Poll();

    std::function<void(QWidget*)> m_action;
    QPointer<QWidget> m_before;
    QTimer m_poll;
    int m_waitedMs = 0;
    int m_timeoutMs;
    bool m_ran = false;
};
