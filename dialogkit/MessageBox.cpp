#include "MessageBox.h"

#include "OwnerWindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
MessageBoxHook* activeHook = nullptr;

// Texts end in "\r\n" to suit the original line breaks; a label would show that as blank lines.
QString DisplayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}
} // namespace

MessageBoxHook::MessageBoxHook() : m_outer(activeHook) {
    activeHook = this;
}

MessageBoxHook::~MessageBoxHook() {
    // Unlinked from wherever it stands in the chain, so that hooks may end in any order and none
    // hands back to a hook that has gone.
    for (MessageBoxHook** link = &activeHook; *link; link = &(*link)->m_outer) {
        if (*link == this) {
            *link = m_outer;
            break;
        }
    }
}

std::vector<QString> MessageBoxHook::Texts() const {
    std::vector<QString> texts;
    for (const Message& message : m_messages)
        texts.push_back(message.text);
    return texts;
}

int AfxMessageBox(const QString& text, unsigned type) {
    if (activeHook) {
        activeHook->m_messages.push_back({text, type});
        return IDOK;
    }
    const QMessageBox::Icon icon =
        (type & 0xF0) == MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon;
    // Owned by the window it speaks for, so that the window system keeps it above that one.
    const QPointer<QWidget> owner = OwnerWindow();
    QMessageBox box(icon, QCoreApplication::applicationName(), DisplayText(text), QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    // Qt announces the box as an alert named by its caption; the description carries the message,
    // so that a screen reader speaks it with the alert rather than only on a review of its labels.
    box.setAccessibleDescription(box.text());
    // Some styles decorate OK with an icon; the box is meant to read as a plain notice.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
    // A window manager gives the focus back to the owner; without one it would stay on no window
    // and keys would go to whatever lies under the pointer.
    if (owner)
        owner->activateWindow();
    return IDOK;
}
