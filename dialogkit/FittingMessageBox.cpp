#include "dialogkit/FittingMessageBox.h"

#include "dialogkit/FrameAllowance.h"
#include "dialogkit/KeepOnScreen.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Lines of about this many average characters of the font, as Qt's own labels prefer.
constexpr int LineCharacters = 80;
// Qt finds where a line ends within a run of characters by measuring the rest of the run again
// for every line, which for a run of 90,000 characters takes a second. A text with a run longer
// than this is data, and breaks anywhere.
constexpr qsizetype LongestRunBrokenAtWords = 10000;

// A screen reader speaks the labels of an alert with it; the view stands in for the box's label,
// so it reads as one, named by its accessible name. The bridge makes the interface as soon as the
// view changes, before it is set up: the view is known by its box, and its name is read whenever
// it is asked for.
QAccessibleInterface* AccessibleView(const QString& className, QObject* object) {
    auto* view = qobject_cast<QPlainTextEdit*>(object);
    if (className != QLatin1String("QPlainTextEdit") || !view ||
        !qobject_cast<FittingMessageBox*>(view->parent()))
        return nullptr;
    return new QAccessibleWidget(view, QAccessible::StaticText);
}

QLabel* TextLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

struct TextExtent {
    qreal height = 0;
    // Some line holds a run of characters longer than the line.
    bool overlong = false;
};

// One paragraph in lines of the given width, until one is longer than the width or they are
// taller than the limit.
TextExtent LayOutParagraph(const QString& paragraph, const QFont& font, const QTextOption& option,
                           qreal lineWidth, qreal limit) {
    TextExtent extent;
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine();
         line.isValid() && extent.height <= limit && !extent.overlong; line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        extent.height += line.height() + std::min(std::ceil(line.leading()), 0.0);
        extent.overlong = line.naturalTextWidth() > lineWidth;
    }
    layout.endLayout();
    return extent;
}

// The text in lines of the given width, paragraph by paragraph, as a text document breaks it
// into blocks and lays them out; it stops at a line longer than the width, or once the lines
// are taller than the limit, so that a text of any length is measured as quickly as a
// screenful of it.
TextExtent LayOut(const QString& text, const QFont& font, const QTextOption& option,
                  qreal lineWidth, qreal limit) {
    const auto isBreak = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
    };
    TextExtent extent;
    for (qsizetype start = 0; start <= text.size() && extent.height <= limit && !extent.overlong;) {
        const qsizetype end =
            std::find_if(text.begin() + start, text.end(), isBreak) - text.begin();
        // A screenful of a long paragraph lies in its first few thousand characters: its start is
        // laid out, longer each time, until it ends or its lines fill what is left.
        TextExtent part;
        for (qsizetype length = std::min<qsizetype>(end - start, 4096);;
             length = std::min(2 * length, end - start)) {
            part = LayOutParagraph(text.sliced(start, length), font, option, lineWidth,
                                   limit - extent.height);
            if (length == end - start || part.height > limit - extent.height || part.overlong)
                break;
        }
        extent.height += part.height;
        extent.overlong = part.overlong;
        start = end + (QStringView(text).sliced(end).startsWith(u"\r\n") ? 2 : 1);
    }
    return extent;
}

qsizetype LongestRun(const QString& text) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

QString FittingMessageBox::SelectedText() const {
    // Both mark their line breaks as paragraph separators.
    QString text;
    if (InView()) {
        text = m_view->textCursor().selectedText();
    } else if (const QLabel* label = TextLabel(*this)) {
        text = label->selectedText();
    }
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void FittingMessageBox::setVisible(bool visible) {
    // Showing lays the box out around its label, which for a long text takes longer than the
    // whole view does: a text the label cannot show goes into the view before that.
    if (const QLabel* label = TextLabel(*this); visible && !isVisible() && label) {
        m_textInteraction = label->textInteractionFlags();
        if (!InView() && LabelFallsShort())
            ShowInView();
    }
    QMessageBox::setVisible(visible);
}

void FittingMessageBox::showEvent(QShowEvent* event) {
    // QMessageBox sizes itself to its text here, before the window is mapped.
    QMessageBox::showEvent(event);
    if (!InView() && Overflows())
        ShowInView();
    if (InView()) {
        FitViewToScreen();
        adjustPosition(parentWidget());
    }
}

void FittingMessageBox::changeEvent(QEvent* event) {
    QMessageBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    // A new style gives the box a new layout, which knows nothing of the view.
    case QEvent::StyleChange:
        // Once, after the desktop's font, style and palette have all changed, as a platform theme
        // changes them one after another.
        if (isVisible() && !m_layOutPending) {
            m_layOutPending = true;
            QMetaObject::invokeMethod(this, &FittingMessageBox::LayOutAgain, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
}

bool FittingMessageBox::InView() const {
    return m_view && !m_view->isHidden();
}

bool FittingMessageBox::Overflows() const {
    // QMessageBox keeps to a width limit of its own, narrower than the screen, and past it cuts
    // the label's longest run, which it means to wrap anywhere but the label wraps at spaces.
    const QSize room = screen()->availableGeometry().size() - FrameAllowance(*this, this);
    return height() > room.height() || width() > room.width() ||
           layout()->totalMinimumSize().width() > width();
}

bool FittingMessageBox::LabelFallsShort() const {
    // Measured in the view's lines: a text taller than the screen even there, or with a run of
    // characters longer than a line, which the label would cut at its edge.
    const QLabel* label = TextLabel(*this);
    if (!label)
        return false;
    const int available = screen()->availableGeometry().height();
    // Broken at spaces alone, as the label breaks it; where no run is longer than a line, the
    // view breaks it so too.
    QTextOption labelLines;
    labelLines.setWrapMode(QTextOption::WordWrap);
    const TextExtent extent = LayOut(text(), label->font(), labelLines, LineWidth(), available);
    return extent.overlong || extent.height > available;
}

int FittingMessageBox::LineWidth() const {
    // In the label's font, so that the box grows with the font; within the screen.
    const QLabel* label = TextLabel(*this);
    return std::min(LineCharacters * QFontMetrics(label->font()).averageCharWidth(),
                    screen()->availableGeometry().width());
}

void FittingMessageBox::ShowInView() {
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleView);
        return true;
    }();
    QLabel* label = TextLabel(*this);
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!label || !grid)
        return;
    // One view for the life of the box, shown again where it is laid out anew, so that a screen
    // reader finds the text once, and its selection stays.
    if (!m_view) {
        m_view = new QPlainTextEdit(this);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setReadOnly(true);
        m_view->setTextInteractionFlags(label->textInteractionFlags());
        // A run longer than a line breaks where the line ends.
        m_view->setWordWrapMode(LongestRun(text()) > LongestRunBrokenAtWords
                                    ? QTextOption::WrapAnywhere
                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_view->setAccessibleName(text());
    }
    if (grid->indexOf(m_view) < 0) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        grid->addWidget(m_view, row, column, rowSpan, columnSpan);
    }
    m_view->setFont(label->font());
    PaintViewAsTheBox();
    // Lines of the measured width; first as tall as the screen, for the box to shorten: were it
    // shorter than the icon beside it, the box's height would not tell what the rest takes.
    m_view->setFixedSize(LineWidth() +
                             static_cast<int>(std::ceil(2 * m_view->document()->documentMargin())),
                         screen()->availableGeometry().height());
    label->hide();
    // A child added to a box already shown stays hidden, and out of the layout, until shown.
    m_view->show();
}

void FittingMessageBox::PaintViewAsTheBox() {
    // The box's own face and text colour, as the label has. The view paints its text on its
    // viewport, which a platform theme (qt6ct) gives the desktop's palette on a change where it
    // has none of its own.
    QPalette colours = palette();
    colours.setBrush(QPalette::Base, colours.brush(QPalette::Window));
    colours.setBrush(QPalette::Text, colours.brush(QPalette::WindowText));
    m_view->setPalette(colours);
    m_view->viewport()->setPalette(colours);
}

void FittingMessageBox::FitViewToScreen() {
    const QRect available = screen()->availableGeometry();
    Relayout();
    // Narrower where the box would pass the screen's edge, or the width QMessageBox keeps to.
    const int excessWidth =
        layout()->totalMinimumSize().width() -
        std::min(width(), available.width() - FrameAllowance(*this, this).width());
    if (excessWidth > 0) {
        m_view->setFixedWidth(m_view->width() - excessWidth);
        Relayout();
    }
    // As tall as its text where the screen has room, else as the room, and the text scrolls.
    const int room =
        available.height() - FrameAllowance(*this, this).height() - (height() - m_view->height());
    // The view sets its text off by the document's margin all round, and keeps one pixel more
    // below its last line.
    const qreal margin = m_view->document()->documentMargin();
    const TextExtent extent =
        LayOut(text(), m_view->font(), m_view->document()->defaultTextOption(),
               m_view->contentsRect().width() - 2 * margin, room);
    const int textHeight = static_cast<int>(std::ceil(extent.height + 2 * margin)) + 1;
    const int leastHeight = 3 * m_view->fontMetrics().height();
    m_view->setFixedHeight(textHeight <= room ? textHeight : std::max(room, leastHeight));
    Relayout();
    // Given last, once the view has its size: it lays its text out anew whenever it narrows.
    if (m_view->document()->isEmpty())
        m_view->setPlainText(text());
}

void FittingMessageBox::LayOutAgain() {
    m_layOutPending = false;
    QLabel* label = TextLabel(*this);
    if (!isVisible() || !label)
        return;
    // As a box shown now would be: the text in the label where the label can show it, else in
    // the view.
    if (InView()) {
        m_view->hide();
        label->show();
    }
    // A new style gives the label the style's own interaction; the box's text stays as it was.
    label->setTextInteractionFlags(m_textInteraction);
    Relayout();
    if (LabelFallsShort() || Overflows())
        ShowInView();
    if (InView())
        FitViewToScreen();
    KeepOnScreen(*this);
}

void FittingMessageBox::Relayout() {
    // QMessageBox sizes itself anew on every layout request: asked for now, before the box is
    // mapped.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &relayout);
}
