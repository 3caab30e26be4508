#include "dialogkit/FocusRectStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <cmath>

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
    // In the button's text colour, which each palette sets off against the button's face, dark
    // palettes too.
    DrawFocusRect(*painter, subElementRect(SE_PushButtonFocusRect, button, widget),
                  button->palette.buttonText().color());
}

void FocusRectStyle::DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& colour) {
    // At a fractional scale the rectangle's edges, and the widget's own, fall inside device
    // pixels, and a line there lands in the pixel outside as often as in the one inside: the
    // frame takes the device pixels wholly inside the rectangle, which it then draws in.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF inDevice = toDevice.mapRect(QRectF(rect));
    constexpr qreal Rounding = 1e-6;
    const int left = int(std::ceil(inDevice.left() - Rounding));
    const int top = int(std::ceil(inDevice.top() - Rounding));
    const int width = int(std::floor(inDevice.right() + Rounding)) - left;
    const int height = int(std::floor(inDevice.bottom() + Rounding)) - top;
    QPen dots(colour, 0);
    dots.setDashPattern({1, 1});
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, width, height).adjusted(0, 0, -1, -1));
    painter.restore();
}
