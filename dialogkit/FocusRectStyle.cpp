#include "FocusRectStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>

void FocusRectStyle::Apply(QAbstractButton* button) {
    // A widget does not own its style, and the style must outlive every button that uses it.
    static QPointer<FocusRectStyle> shared;
    if (!shared) {
        shared = new FocusRectStyle(QStyleFactory::create(QApplication::style()->name()));
        shared->setParent(QApplication::instance());
    }
    button->setStyle(shared);
}

FocusRectStyle::FocusRectStyle(QStyle* base) : QProxyStyle(base) {}

void FocusRectStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button || !(button->state & State_HasFocus))
        return;
    // Every other pixel in the button's text colour, which each palette sets off against the
    // button's face, dark palettes too; one device pixel wide at any scale, as on Windows.
    QPen dots(button->palette.buttonText().color(), 0);
    dots.setDashPattern({1, 1});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(
        subElementRect(SE_PushButtonFocusRect, button, widget).adjusted(0, 0, -1, -1));
    painter->restore();
}
