/*
 * Measures where a label's text ink actually lands by rendering a copy of the label, grown by a
 * margin equal to its height on every side, into a transparent image and checking pixel alpha.
 * InkOutside counts inked pixels outside the label's own rectangle. InkBounds unites the inked
 * pixels into one rectangle in label coordinates.
 */
#include "tests/dialogkit/InkOutside.h"

#include <QImage>
#include <QLabel>

namespace {

// A copy of the label with a margin as wide as the label is high on every side draws the text as
// the label does, unclipped.
QImage Unclipped(const QLabel& label, int margin) {
    QLabel unclipped;
    unclipped.setTextFormat(label.textFormat());
    unclipped.setText(label.text());
    unclipped.setFont(label.font());
    unclipped.setPalette(label.palette());
    unclipped.setEnabled(label.isEnabled());
    unclipped.setAlignment(label.alignment());
    unclipped.setWordWrap(label.wordWrap());
    unclipped.setIndent(label.indent());
    // Only the left and top margins grow; the resize below adds the same space on the right and
    // bottom.
    unclipped.setContentsMargins(label.contentsMargins() + QMargins(margin, margin, 0, 0));
    unclipped.resize(label.size() + QSize(2 * margin, 2 * margin));
    QImage image(unclipped.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawWindowBackground is left out, so the background stays transparent and only drawn pixels
    // get alpha.
    unclipped.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

int InkOutside(const QLabel& label) {
    const int margin = label.height();
    const QImage image = Unclipped(label, margin);
    // For example, a 100x20 label gives a 140x60 image, with the label's own area at (20,20) and
    // 100x20 in size.
    const QRect inside(QPoint(margin, margin), label.size());
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(x, y) && qAlpha(image.pixel(x, y)) != 0)
                ++outside;
        }
    }
    return outside;
}

QRect InkBounds(const QLabel& label) {
    const int margin = label.height();
    const QImage image = Unclipped(label, margin);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                ink |= QRect(x - margin, y - margin, 1, 1);
        }
    }
    return ink;
}
