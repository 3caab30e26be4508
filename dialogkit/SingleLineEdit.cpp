#include "dialogkit/SingleLineEdit.h"

#include "dialogkit/MessageBeep.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace {

// The first line of text that holds more than white space, without the white space around it;
// empty when there is none.
QString PastedLine(const QString& text) {
    static const QRegularExpression lineBreak(
        QStringLiteral("[\\n\\r\\v\\f\\x{85}\\x{2028}\\x{2029}]"));
    const QStringList lines = text.split(lineBreak);
    for (const QString& line : lines) {
        if (QString trimmed = line.trimmed(); !trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

// What a session can carry is counted in bytes, not in the characters a maximum length counts.
class Utf8LengthValidator : public QValidator {
public:
    Utf8LengthValidator(int bytes, QObject* parent) : QValidator(parent), m_bytes(bytes) {}

    State validate(QString& input, int&) const override {
        return input.toUtf8().size() <= m_bytes ? Acceptable : Invalid;
    }

private:
    int m_bytes;
};

} // namespace

SingleLineEdit::SingleLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    connect(this, &QLineEdit::inputRejected, this, &MessageBeep);
}

void SingleLineEdit::SetMaxUtf8Bytes(int bytes) {
    setValidator(new Utf8LengthValidator(bytes, this));
}

void SingleLineEdit::SetPasteHandler(std::function<void(const QString&)> handler) {
    m_pasteHandler = std::move(handler);
}

QAction* SingleLineEdit::MenuAction(const QMenu& menu, const QString& text) {
    // A shortcut may follow the text after a tab.
    const QList<QAction*> actions = menu.actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
        return action->text().section(QLatin1Char('\t'), 0, 0) == text;
    });
    return found == actions.end() ? nullptr : *found;
}

QMenu* SingleLineEdit::CreateContextMenu() {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = MenuAction(*menu, QLineEdit::tr("&Paste"))) {
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    return menu;
}

void SingleLineEdit::Paste(QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (m_pasteHandler) {
        m_pasteHandler(text);
        return;
    }
    if (text.isEmpty())
        return;
    const QString line = PastedLine(text);
    if (line.isEmpty()) {
        MessageBeep();
        return;
    }
    insert(line);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Paste) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Ctrl+Shift+Insert pastes the X11 selection, the other paste keys the clipboard.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() & Qt::ControlModifier &&
                           QGuiApplication::clipboard()->supportsSelection();
    Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // A middle click pastes the X11 selection where the click put the caret.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    CreateContextMenu()->popup(event->globalPos());
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    // Text dragged within the edit is its own, moved or copied as it stands.
    if (event->source() == this || !event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString line = PastedLine(event->mimeData()->text());
    if (line.isEmpty()) {
        event->ignore();
        MessageBeep();
        return;
    }
    QMimeData trimmed;
    trimmed.setText(line);
    QDropEvent drop(event->position(), event->possibleActions(), &trimmed, event->buttons(),
                    event->modifiers());
    QLineEdit::dropEvent(&drop);
    if (drop.isAccepted()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}
