#include "dialogkit/MessageBox.h"

#include "dialogkit/FittingMessageBox.h"
#include "dialogkit/FocusRectStyle.h"
#include "dialogkit/OwnerWindow.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>

namespace {
MessageBoxHook* activeHook = nullptr;

// Texts end in "\r\n" to suit the original line breaks; a label would show that as blank lines.
QString DisplayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// Ctrl+C copies the selected part of the text, or all of it when none is selected, as Ctrl+C in
// a message box does on Windows, wherever the focus is in the box.
void CopyTextOnCtrlC(FittingMessageBox& box) {
    auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box, [&box] {
        const QString selected = box.SelectedText();
        QGuiApplication::clipboard()->setText(selected.isEmpty() ? box.text() : selected);
    });
}

// Shows a box of the program and returns the button pressed. The default button is also the
// answer of Escape and the close box.
QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
    // Owned by the window it speaks for, so that the window system keeps it above that one.
    const QPointer<QWidget> owner = OwnerWindow();
    FittingMessageBox box(icon, QCoreApplication::applicationName(), DisplayText(text), buttons,
                          owner);
    box.setTextFormat(Qt::PlainText);
    // Qt announces the box as an alert named by its caption, and a screen reader speaks the text
    // of its label with it: once, so the box has no description that repeats the text.
    // The text can be selected and copied, as an administrator copies a value out of a box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    CopyTextOnCtrlC(box);
    for (QAbstractButton* button : box.buttons()) {
        // Some styles decorate buttons with an icon; the box is meant to read as a plain notice.
        button->setIcon(QIcon());
        FocusRectStyle::Apply(button);
    }
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
        box.setEscapeButton(defaultButton);
    }
    const auto pressed = QMessageBox::StandardButton(box.exec());
    ReturnActivation(owner);
    return pressed;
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
    ShowBox((type & 0xF0) == MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon, text,
            QMessageBox::Ok, QMessageBox::NoButton);
    return IDOK;
}

int AskYesNo(const QString& text) {
    if (activeHook) {
        activeHook->m_questions.push_back(text);
        return activeHook->m_answer;
    }
    return ShowBox(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No) == QMessageBox::Yes
               ? IDYES
               : IDNO;
}
