#pragma once

#include <QProxyStyle>

class QAbstractButton;

// The application's style with the focus of a push button drawn as Windows draws it: a dotted
// rectangle inside the button. Fusion marks a focused button exactly as it marks the default
// one, so without the rectangle a dialog's focus on its default button cannot be seen.
class FocusRectStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Gives button the one instance of this style, made over the application's style when first
    // asked for and kept until the application ends.
    static void Apply(QAbstractButton* button);
    // The focus as Windows draws it: every other pixel of the outline of rect's own pixels, in
    // colour, one device pixel wide at any scale.
    static void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& colour);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    explicit FocusRectStyle(QStyle* base);
};
