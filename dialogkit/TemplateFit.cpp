#include "dialogkit/TemplateFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// "MS Shell Dlg" at 8 points is Windows' name for the user interface's own font at its normal
// size: here the desktop's font at the desktop's size, and another size in proportion to it.
QFont TemplateFont(const DialogTemplate& dialog) {
    QFont font = QApplication::font();
    if (dialog.fontFace != QLatin1String("MS Shell Dlg"))
        font.setFamily(dialog.fontFace);
    constexpr int NormalPoints = 8;
    if (dialog.fontPoints == NormalPoints)
        return font;
    // A platform theme may give its font in pixels rather than points.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * dialog.fontPoints / NormalPoints);
    } else {
        font.setPixelSize(std::max(
            1, int(std::lround(double(font.pixelSize()) * dialog.fontPoints / NormalPoints))));
    }
    return font;
}

// A template's label of one line, which shows its text whole; a taller one is meant to wrap.
bool IsOneLineLabel(const ControlTemplate& control) {
    constexpr int LineHeight = 8;
    return control.kind == QLatin1String("static") && control.rect.height() < 2 * LineHeight;
}

// Where a line of text in a label's font puts its ink: what its glyphs overhang to the left of
// the line and above it, and the room from there to the end of the line or, where a glyph
// overhangs the end, of its ink, and to the bottom of the line or, where a glyph reaches below the
// font's descent, of its ink and the pixel that antialiasing softens below it.
struct LabelInk {
    int indent;
    int rise;
    QSize size;
};

LabelInk InkOf(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.boundingRect(text);
    const int indent = std::max(0, int(std::ceil(-ink.left())));
    const int rise = std::max(0, int(std::ceil(-(metrics.ascent() + ink.top()))));
    const double bottom =
        ink.bottom() > metrics.descent() ? metrics.ascent() + ink.bottom() + 1 : metrics.height();
    // As wide as the label lays the line out, which keeps it from wrapping.
    const int line = QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, text).width();
    const int right = ink.right() > line ? int(std::ceil(ink.right())) : line;
    return {indent, rise, QSize(indent + right, rise + int(std::ceil(bottom)))};
}

// The font steps points larger, or smaller where steps is negative; pixels where the font is
// sized in pixels.
QFont Resized(const QFont& font, int steps) {
    QFont resized = font;
    if (steps == 0)
        return resized;
    if (font.pointSizeF() > 0) {
        resized.setPointSizeF(font.pointSizeF() + steps);
    } else {
        resized.setPixelSize(font.pixelSize() + steps);
    }
    return resized;
}

double FontSize(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
}

} // namespace

TemplateFit::TemplateFit(const DialogTemplate& dialog, std::vector<QString> texts)
    : m_template(dialog), m_texts(std::move(texts)) {}

TemplateFit::Layout TemplateFit::FitInto(QSize room) const {
    const QFont desktop = TemplateFont(m_template);
    const auto at = [&](int steps) {
        const QFont font = Resized(desktop, steps);
        return Layout{font, UnitsFor(font)};
    };
    const auto fits = [&](const Layout& fit) {
        const QSize size = fit.units.ToPixels(m_template.rect).size();
        return size.width() <= room.width() && size.height() <= room.height();
    };
    Layout fit = at(0);
    if (fits(fit))
        return fit;
    // The window grows about as its font does: start near the size that fits, then step.
    const QSize size = fit.units.ToPixels(m_template.rect).size();
    const double share = std::min(double(room.width()) / std::max(size.width(), 1),
                                  double(room.height()) / std::max(size.height(), 1));
    // No smaller than a point, or a pixel.
    const int smallest = -int(std::floor(FontSize(desktop) - 1));
    int steps = std::clamp(int(std::floor((share - 1) * FontSize(desktop))), smallest, -1);
    fit = at(steps);
    if (fits(fit)) {
        for (Layout larger = at(steps + 1); steps < -1 && fits(larger); larger = at(steps + 1)) {
            ++steps;
            fit = std::move(larger);
        }
    } else {
        while (steps > smallest && !fits(fit))
            fit = at(--steps);
    }
    return fit;
}

// The units of font, their horizontal unit raised until every control of a width of its own fits
// between its left edge and the next control beside it: an icon anywhere before that control, a
// one-line label's text with the gap its template leaves before it still kept.
DialogUnits TemplateFit::UnitsFor(const QFont& font) const {
    struct Need {
        int left;
        int room;
        int gap;
        int width;
    };
    std::vector<Need> needs;
    double baseWidth = 0;
    for (std::size_t i = 0; i < m_template.controls.size(); ++i) {
        const ControlTemplate& control = m_template.controls[i];
        const int room = Room(control.rect, Qt::Horizontal);
        int width = 0;
        int gap = 0;
        if (IsOneLineLabel(control)) {
            width = InkOf(font, m_texts[i]).size.width();
            gap = std::max(0, room - control.rect.width());
        } else if (control.kind == QLatin1String("icon")) {
            width = IconSize;
        }
        if (width > 0 && room > gap) {
            needs.push_back({control.rect.left(), room, gap, width});
            baseWidth = std::max(baseWidth, width * 4.0 / (room - gap));
        }
    }
    DialogUnits units = DialogUnits(font).Widened(baseWidth);
    // The left edge, the gap and the next control's edge are each rounded to whole pixels: a gap
    // and an edge that both round up take a pixel from the width between them. A room one pixel
    // wider than the width is one that the three roundings, half a pixel each at most, cannot.
    const auto pixels = [&](int x) { return units.ToPixels(QRect(x, 0, 0, 0)).x(); };
    for (bool widened = true; widened;) {
        widened = false;
        for (const Need& need : needs) {
            if (pixels(need.left + need.room) - pixels(need.left) - pixels(need.gap) < need.width) {
                units = units.Widened((need.width + 1) * 4.0 / (need.room - need.gap));
                widened = true;
            }
        }
    }
    return units;
}

// Dialog units from the left (or top) edge of rect to the next control that begins beside it to
// the right (or below it), or to the dialog's edge.
int TemplateFit::Room(const QRect& rect, Qt::Orientation direction) const {
    const bool across = direction == Qt::Horizontal;
    const auto start = [across](const QRect& r) { return across ? r.left() : r.top(); };
    const auto overlaps = [across](const QRect& a, const QRect& b) {
        return across ? a.top() <= b.bottom() && a.bottom() >= b.top()
                      : a.left() <= b.right() && a.right() >= b.left();
    };
    int end = across ? m_template.rect.width() : m_template.rect.height();
    for (const ControlTemplate& other : m_template.controls) {
        if (start(other.rect) > start(rect) && overlaps(other.rect, rect))
            end = std::min(end, start(other.rect));
    }
    return end - start(rect);
}

// A label's rectangle was drawn around Windows' letters; where ours run wider, the label takes
// the width its text needs, which the units leave it before the gap to the next control beside
// it, and where a glyph reaches above or below the line, the height it needs, as far as the
// control below.
void TemplateFit::FitLabel(QLabel& label, const ControlTemplate& control,
                           const DialogUnits& units) const {
    if (!IsOneLineLabel(control))
        return;
    const LabelInk ink = InkOf(label.font(), label.text());
    const QRect line = label.geometry();
    const int top = std::max(0, line.top() - ink.rise);
    // Margins keep the text where the line puts it; an indent would push it down as well.
    label.setContentsMargins(ink.indent, line.top() - top, 0, 0);
    QRect room = control.rect;
    room.setWidth(Room(room, Qt::Horizontal));
    room.setHeight(Room(room, Qt::Vertical));
    // Where the next controls begin, in pixels.
    const QPoint end =
        units.ToPixels(QRect(room.left() + room.width(), room.top() + room.height(), 0, 0))
            .topLeft();
    const int width =
        std::clamp(ink.size.width(), line.width(), std::max(line.width(), end.x() - line.x()));
    const int below = std::clamp(ink.size.height() - ink.rise, line.height(),
                                 std::max(line.height(), end.y() - line.y()));
    label.setGeometry(line.x(), top, width, line.top() - top + below);
}
