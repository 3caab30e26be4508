#include "tests/dialogkit/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {
constexpr int pollMs = 10;
}

ModalDriver::ModalDriver(std::function<void(QWidget*)> action, int timeoutMs)
    : m_action(std::move(action)), m_before(QApplication::activeModalWidget()),
      m_timeoutMs(timeoutMs) {
    connect(&m_poll, &QTimer::timeout, this, &ModalDriver::Poll);
    m_poll.start(pollMs);
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    m_waitedMs += pollMs;
    // Typing goes to the focus widget, which a window has only once it is active.
    if (!modal || modal == m_before || !modal->isVisible() || !modal->isActiveWindow()) {
        if (m_waitedMs >= m_timeoutMs)
            m_poll.stop();
        return;
    }
    m_poll.stop();
    m_ran = true;
    QPointer<QWidget> guard(modal);
    m_action(modal);
    if (!guard || !guard->isVisible())
        return;
    // Give the dialog time to end by itself (a click may post its ending), then close it.
    QTimer::singleShot(m_timeoutMs, guard, [guard] {
        if (!guard || !guard->isVisible())
            return;
        ADD_FAILURE() << "modal dialog left open: " << guard->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
            dialog->done(-2);
        else
            guard->close();
    });
}

void ModalDriver::Type(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeModalWidget();
    ASSERT_NE(target, nullptr) << "no widget to type into";
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void ModalDriver::TypeText(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget to type into";
        if (c < 0x80) {
            QTest::keyClick(target, char(c));
            continue;
        }
        // Beyond ASCII there is no key code: deliver the character as an input method would.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString::fromUcs4(&c, 1));
        QApplication::sendEvent(target, &press);
    }
}
