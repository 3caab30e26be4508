/*
 * Takes the measured frame around the client area, raised to at least two border widths across and
 * two title-bar heights down.
 */
#include "dialogkit/FrameAllowance.h"

#include <QStyle>
#include <QWidget>

QSize FrameAllowance(const QWidget& window, const QWidget* titleFontOf) {
    const QStyle* style = window.style();
    return (window.frameGeometry().size() - window.size())
        .expandedTo(
            QSize(2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, titleFontOf),
                  2 * style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, titleFontOf)));
}
