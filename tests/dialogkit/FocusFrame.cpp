/*
 * Checks that the pixels which differ between a picture of a widget with the keyboard focus and
 * one without it form a dotted, one-pixel frame of a given colour. The constructor converts both
 * pictures to RGB32 and keeps every pixel whose largest channel difference reaches visibleStep, or
 * records only that the sizes differ. Outlines sorts those pixels onto the four sides of a
 * rectangle and stops at the first one that lies off the outline or off the colour. It then checks
 * the middle of each side for width and alternation. InPicture and OfButton give that rectangle in
 * the picture's pixels.
 */
#include "tests/dialogkit/FocusFrame.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Compared with >=, so a channel that moves by 47 leaves a pixel out and one that moves by 48 puts
// it in.
constexpr int visibleStep = 48;
// The frame is drawn without blending, so its pixels are its colour but for rounding.
constexpr int colourTolerance = 16;

// Alpha is ignored and only the worst channel counts: (10,200,30) against (40,190,30) gives
// max(30,10,0) = 30.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

FocusFrame::FocusFrame(const QImage& focused, const QImage& unfocused)
    : m_focused(focused.convertToFormat(QImage::Format_RGB32)) {
    const QImage without = unfocused.convertToFormat(QImage::Format_RGB32);
    // Pictures of different sizes cannot be compared pixel for pixel, so m_visible stays empty and
    // Outlines reports the size instead.
    if (m_focused.size() != without.size()) {
        m_sizesDiffer = true;
        return;
    }
    for (int y = 0; y < m_focused.height(); ++y) {
        for (int x = 0; x < m_focused.width(); ++x) {
            if (ChannelDistance(m_focused.pixel(x, y), without.pixel(x, y)) >= visibleStep)
                m_visible.emplace_back(x, y);
        }
    }
}

testing::AssertionResult FocusFrame::Outlines(const QRect& rect, const QColor& colour) const {
    if (m_sizesDiffer)
        return testing::AssertionFailure() << "the pictures differ in size";
    // At least one visible pixel is needed per column of the rectangle, so a 90-pixel-wide rect
    // needs 90. Fewer, none included, fails before any pixel is looked at.
    const int minimum = rect.width();
    if (int(m_visible.size()) < minimum)
        return testing::AssertionFailure()
               << m_visible.size() << " pixels show the focus, not " << minimum << " (around "
               << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
    // Allows one pixel either way: for a top edge at row 10, rows 9, 10 and 11 all count.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    // Per side, the positions along it that show the frame, as often as they do.
    std::multiset<int> top, bottom, left, right;
    for (const QPoint& pixel : m_visible) {
        // These limit a side to the rectangle's span plus one pixel, so a pixel on a side's line
        // but far past its end does not count for that side.
        const bool alongX = pixel.x() >= rect.left() - 1 && pixel.x() <= rect.right() + 1;
        const bool alongY = pixel.y() >= rect.top() - 1 && pixel.y() <= rect.bottom() + 1;
        const bool onTop = alongX && near(pixel.y(), rect.top());
        const bool onBottom = alongX && near(pixel.y(), rect.bottom());
        const bool onLeft = alongY && near(pixel.x(), rect.left());
        const bool onRight = alongY && near(pixel.x(), rect.right());
        // At a corner a pixel is near two sides and counts for both. A pixel near no side fails at
        // once, and the pixels after it are not checked.
        if (!onTop && !onBottom && !onLeft && !onRight)
            return testing::AssertionFailure()
                   << "pixel " << pixel.x() << "," << pixel.y() << " shows the focus off the frame "
                   << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
        const QRgb shown = m_focused.pixel(pixel);
        // The colour is read from the focused picture; the unfocused one only decides which pixels
        // are examined.
        if (ChannelDistance(shown, colour.rgb()) > colourTolerance)
            return testing::AssertionFailure()
                   << "pixel " << pixel.x() << "," << pixel.y() << " is "
                   << QColor(shown).name().toStdString() << ", not " << colour.name().toStdString();
        if (onTop)
            top.insert(pixel.x());
        if (onBottom)
            bottom.insert(pixel.x());
        if (onLeft)
            left.insert(pixel.y());
        if (onRight)
            right.insert(pixel.y());
    }
    const struct {
        const char* name;
        const std::multiset<int>& shown;
        int from;
        int length;
    } sides[] = {{"top", top, rect.left(), rect.width()},
                 {"bottom", bottom, rect.left(), rect.width()},
                 {"left", left, rect.top(), rect.height()},
                 {"right", right, rect.top(), rect.height()}};
    for (const auto& side : sides) {
        // along holds each position once, while side.shown.count tells how many of the side's rows
        // or columns show a pixel at that position.
        const std::set<int> along(side.shown.begin(), side.shown.end());
        // Away from the corners, where the sides meet, and where the rectangle may be a pixel
        // off: one device pixel wide, no position shown twice across the side, and dotted all
        // along it, one pixel on and the next off.
        const int first = side.from + 2;
        // Two pixels are left out at each end. For a left edge at 10 and a width of 90, positions
        // 12 to 97 are checked.
        const int last = side.from + side.length - 3;
        for (int position = first; position <= last; ++position) {
            if (side.shown.count(position) > 1)
                return testing::AssertionFailure()
                       << "the " << side.name << " side is wider than a pixel at " << position;
            // Neighbours must differ, one shown and one not, so two shown or two blank in a row
            // fail. The last position has no neighbour inside the range, hence position < last.
            if (position < last && along.count(position) == along.count(position + 1))
                return testing::AssertionFailure()
                       << "the " << side.name << " side is not dotted one pixel on, one off at "
                       << position << " and " << position + 1;
        }
    }
    return testing::AssertionSuccess();
}

QRect FocusFrame::InPicture(const QWidget& widget, const QRect& rect) {
    const qreal scale = widget.devicePixelRatioF();
    // Scales both the origin and the size by the device pixel ratio; at ratio 2, a rect at 3,3 of
    // 10x10 becomes 6,6 of 20x20.
    return QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toRect();
}

// The default and auto-default features are copied into the option so that the style measures the
// button as it draws it. The style's rect is then passed through InPicture.
QRect FocusFrame::OfButton(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return InPicture(
        button, button.style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, &button));
}
