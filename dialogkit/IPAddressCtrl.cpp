#include "dialogkit/IPAddressCtrl.h"

#include "device/ParseIPAddress.h"
#include "dialogkit/MessageBeep.h"
#include "dialogkit/SingleLineEdit.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyleOptionFrame>

#include <optional>

namespace {

constexpr int MaxDigits = 3;

// An address text as the fields read it: as people copy one, so that a text the control is given
// and one pasted into it read alike.
std::optional<IPAddressFields> ReadAddress(const QString& text) {
    return ParseCopiedIPAddress(text.toStdString());
}

// The keypad's decimal key types a comma in some layouts; it is still the dot of an address.
bool IsDot(const QKeyEvent& key) {
    return key.text() == QLatin1String(".") ||
           (key.key() == Qt::Key_Comma && key.modifiers() & Qt::KeypadModifier);
}

// Screen readers hear the control as a group of fields; a plain frame would read as a window.
QAccessibleInterface* AccessibleAddressCtrl(const QString& className, QObject* object) {
    if (className == QLatin1String("IPAddressCtrl") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

IPAddressCtrl::IPAddressCtrl(QWidget* parent) : QFrame(parent) {
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleAddressCtrl);
        return true;
    }();
    // An IPv4 address reads left to right in every language: a mirrored layout would put the
    // first field on the right and turn the arrow keys around.
    setLayoutDirection(Qt::LeftToRight);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    // Every way text enters a field (keys, an input method, a paste of digits, a drop) passes
    // this check, and the field turns away, with a beep, whatever would make it more than three
    // ASCII digits or a value over 255: a value the user did not type is never shown or stored.
    auto* digits = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}|[01][0-9]{2}|2[0-4][0-9]|25[0-5]")), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (int i = 0; i < FieldCount; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new SingleLineEdit(QString(), this);
        field->setFrame(false);
        // The control draws the panel, frame and all; a field filling its own would cover the
        // frame where a field reaches it and leave it showing beside the dots.
        QPalette clear = field->palette();
        clear.setColor(QPalette::Base, Qt::transparent);
        field->setPalette(clear);
        field->setAlignment(Qt::AlignCenter);
        field->setValidator(digits);
        // Only the first field takes Tab focus, so the whole control is one tab stop.
        field->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        field->installEventFilter(this);
        // A line edit that was never given a caret reports one the first time it takes the focus,
        // and that report reaches a screen reader before the focus does: the reader then follows
        // the caret into the field silently and has nothing to say when the focus arrives.
        field->setCursorPosition(0);
        connect(field, &QLineEdit::textEdited, this, [this, i] { OnFieldEdited(i); });
        field->SetPasteHandler([this, i](const QString& text) { Paste(i, text); });
        layout->addWidget(field, 1);
        m_fields[i] = field;
    }
    setFocusProxy(m_fields[0]);
}

int IPAddressCtrl::GetAddress(unsigned char& field0, unsigned char& field1, unsigned char& field2,
                              unsigned char& field3) const {
    unsigned char* out[FieldCount] = {&field0, &field1, &field2, &field3};
    int filled = 0;
    for (int i = 0; i < FieldCount; ++i) {
        const QString text = m_fields[i]->text();
        // A screen reader edits a field by setting its text, past the validator.
        const bool typable = m_fields[i]->hasAcceptableInput();
        *out[i] = typable ? static_cast<unsigned char>(text.toInt()) : 0;
        if (typable && !text.isEmpty())
            ++filled;
    }
    return filled;
}

void IPAddressCtrl::SetWindowText(const QString& text) {
    ClearAddress();
    if (const std::optional<IPAddressFields> address = ReadAddress(text))
        ShowAddress(*address);
}

void IPAddressCtrl::ShowAddress(const IPAddressFields& address) {
    for (int i = 0; i < FieldCount; ++i)
        m_fields[i]->setText(QString::number(address[i]));
}

void IPAddressCtrl::ClearAddress() {
    for (QLineEdit* field : m_fields)
        field->clear();
}

int IPAddressCtrl::IndexOf(const QObject* field) const {
    for (int i = 0; i < FieldCount; ++i) {
        if (m_fields[i] == field)
            return i;
    }
    return -1;
}

void IPAddressCtrl::OnFieldEdited(int index) {
    const SingleLineEdit* field = m_fields[index];
    // Only a third digit at the field's end moves on: one typed before others corrects them.
    if (field->text().size() == MaxDigits && field->cursorPosition() == MaxDigits &&
        index + 1 < FieldCount)
        FocusField(index + 1, true);
}

void IPAddressCtrl::Paste(int index, const QString& pasted) {
    const QString text = pasted.trimmed();
    if (text.isEmpty())
        return;
    if (const std::optional<IPAddressFields> address = ReadAddress(text)) {
        ShowAddress(*address);
        FocusField(FieldCount - 1, false);
        return;
    }
    // Digits go in as typed ones do; the field turns away anything else.
    m_fields[index]->insert(text);
}

void IPAddressCtrl::Copy(int index) const {
    SingleLineEdit* field = m_fields[index];
    if (field->hasSelectedText()) {
        field->copy();
        return;
    }
    QStringList texts;
    for (const SingleLineEdit* each : m_fields)
        texts << each->text();
    QGuiApplication::clipboard()->setText(texts.join(QLatin1Char('.')));
}

void IPAddressCtrl::ShowContextMenu(int index, const QPoint& globalPos) {
    SingleLineEdit* field = m_fields[index];
    QMenu* menu = field->CreateContextMenu();
    // The menu's Copy does what its key does.
    if (QAction* copy = SingleLineEdit::MenuAction(*menu, QLineEdit::tr("&Copy"))) {
        disconnect(copy, &QAction::triggered, field, nullptr);
        copy->setEnabled(true);
        connect(copy, &QAction::triggered, this, [this, index] { Copy(index); });
    }
    menu->popup(globalPos);
}

void IPAddressCtrl::FocusField(int index, bool selectAll) {
    SingleLineEdit* field = m_fields[index];
    field->setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        field->selectAll();
    } else {
        field->setCursorPosition(static_cast<int>(field->text().size()));
    }
}

bool IPAddressCtrl::LeaveControl(bool forward) {
    // Step out from the first field, so that the focus chain sees the control as one stop.
    m_fields[0]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return focusNextPrevChild(forward);
}

void IPAddressCtrl::NameFields(const QString& controlName) {
    for (int i = 0; i < FieldCount; ++i) {
        m_fields[i]->setAccessibleName(
            QStringLiteral("%1, field %2 of %3").arg(controlName).arg(i + 1).arg(FieldCount));
    }
}

bool IPAddressCtrl::HasFocusInside() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus);
}

void IPAddressCtrl::paintEvent(QPaintEvent*) {
    // Drawn as the edits beside it are, focus highlight included: its frameless fields would
    // otherwise show the focus only by a blinking caret.
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.state |= QStyle::State_Sunken;
    if (HasFocusInside())
        option.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

bool IPAddressCtrl::OnFieldKey(int index, const QKeyEvent& key) {
    SingleLineEdit* field = m_fields[index];
    const bool selected = field->hasSelectedText();
    const bool atStart = field->cursorPosition() == 0 && !selected;
    const bool atEnd = field->cursorPosition() == field->text().size() && !selected;
    if (key.matches(QKeySequence::Copy)) {
        Copy(index);
        return true;
    }
    // A dot never enters a field: it only moves on from digits typed. In the last field there
    // is nowhere to move on to: the address has no fifth field.
    if (IsDot(key)) {
        if (field->cursorPosition() > 0 && !selected) {
            if (index + 1 < FieldCount) {
                FocusField(index + 1, true);
            } else {
                MessageBeep();
            }
        }
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Backspace:
        if (atStart && index > 0) {
            FocusField(index - 1, false);
            m_fields[index - 1]->backspace();
            return true;
        }
        break;
    case Qt::Key_Left:
        if (atStart && index > 0) {
            FocusField(index - 1, false);
            return true;
        }
        break;
    case Qt::Key_Right:
        if (atEnd && index + 1 < FieldCount) {
            m_fields[index + 1]->setFocus(Qt::OtherFocusReason);
            m_fields[index + 1]->setCursorPosition(0);
            return true;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Only the first field is placed in the dialog's tab order.
        if (index > 0 && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return LeaveControl(key.key() == Qt::Key_Tab);
        break;
    default:
        break;
    }
    return false;
}

bool IPAddressCtrl::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index < 0)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    case QEvent::KeyPress:
        if (OnFieldKey(index, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::ContextMenu:
        ShowContextMenu(index, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
