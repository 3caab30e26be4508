#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <vector>

class QPushButton;
class QWidget;

// The keyboard focus as a picture shows it: the pixels where a picture of a widget with the focus
// differs visibly from the same picture without it. Visibly: some channel at least 48 of 255
// apart, as a frame must be to be seen at a glance.
class FocusFrame {
public:
    FocusFrame(const QImage& focused, const QImage& unfocused);

    // Whether those pixels are a frame around rect (in the pictures' pixels): all of them on its
    // outline, give or take a pixel, each side one pixel wide and dotted one pixel on, one off
    // along its whole length, at least as many in all as the frame is wide, and each of them in
    // colour.
    testing::AssertionResult Outlines(const QRect& rect, const QColor& colour) const;

    // A rect of widget's own, in the pixels of its pictures (QWidget::grab).
    static QRect InPicture(const QWidget& widget, const QRect& rect);
    // Where the style puts a button's focus, in the button's own coordinates.
    static QRect OfButton(const QPushButton& button);

private:
    const QImage m_focused;
    std::vector<QPoint> m_visible;
    bool m_sizesDiffer = false;
};
