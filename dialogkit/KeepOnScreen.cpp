/*
 * Clamps the frame's top-left corner so that the window plus its frame allowance lies within the
 * screen's available area.
 */
#include "dialogkit/KeepOnScreen.h"

#include "dialogkit/FrameAllowance.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void KeepOnScreen(QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.size() + FrameAllowance(window, nullptr);
    const QRect outer = window.frameGeometry();
    // For a window wider than the area, max pins it to the left edge: left 0, right 1279, frame
    // 1400 gives max(0, -120) = 0.
    window.move(std::clamp(outer.left(), available.left(),
                           std::max(available.left(), available.right() + 1 - frame.width())),
                std::clamp(outer.top(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - frame.height())));
}
