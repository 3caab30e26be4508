#include "IPAddressCtrl.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {

constexpr int MaxDigits = 3;

// The digits of text, at most three, capped at 255.
QString NormalisedField(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 0x80 && digits.size() < MaxDigits)
            digits += c;
    }
    return digits.toInt() > 255 ? QStringLiteral("255") : digits;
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
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (int i = 0; i < FieldCount; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        // Only the first field takes Tab focus, so the whole control is one tab stop.
        field->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        field->installEventFilter(this);
        // A line edit that was never given a caret reports one the first time it takes the focus,
        // and that report reaches a screen reader before the focus does: the reader then follows
        // the caret into the field silently and has nothing to say when the focus arrives.
        field->setCursorPosition(0);
        connect(field, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { OnFieldEdited(i, text); });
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
        *out[i] = static_cast<unsigned char>(text.toInt());
        if (!text.isEmpty())
            ++filled;
    }
    return filled;
}

void IPAddressCtrl::SetWindowText(const QString& text) {
    ClearAddress();
    Spread(0, text);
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

int IPAddressCtrl::Spread(int index, const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    int last = index;
    for (int k = 0; k < parts.size() && index + k < FieldCount; ++k) {
        last = index + k;
        const QString part = NormalisedField(parts[k]);
        // The first part replaces the edited field; later empty parts are only a
        // step over a dot and keep what their field holds.
        if (k == 0 || !part.isEmpty())
            m_fields[last]->setText(part);
    }
    return last;
}

void IPAddressCtrl::OnFieldEdited(int index, const QString& text) {
    QLineEdit* field = m_fields[index];
    // A dot typed into an empty field stays there, so "192." after the third digit's move
    // does not skip a field.
    if (text == QLatin1String(".")) {
        field->clear();
        return;
    }
    if (text.contains(QLatin1Char('.'))) {
        const int last = Spread(index, text);
        if (last != index)
            FocusField(last, true);
        return;
    }
    const QString normalised = NormalisedField(text);
    if (normalised != text)
        field->setText(normalised);
    if (normalised.size() == MaxDigits && field->cursorPosition() == MaxDigits &&
        index + 1 < FieldCount)
        FocusField(index + 1, true);
}

void IPAddressCtrl::FocusField(int index, bool selectAll) {
    QLineEdit* field = m_fields[index];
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

bool IPAddressCtrl::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index >= 0 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = m_fields[index];
    const bool atStart = field->cursorPosition() == 0 && !field->hasSelectedText();
    const bool atEnd = field->cursorPosition() == field->text().size() && !field->hasSelectedText();
    switch (key->key()) {
    case Qt::Key_Backspace:
        if (field->text().isEmpty() && index > 0) {
            FocusField(index - 1, false);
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
        if (index > 0 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return LeaveControl(key->key() == Qt::Key_Tab);
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
