#include "FittingMessageBox.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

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

} // namespace

QString FittingMessageBox::SelectedText() const {
    // Both mark their line breaks as paragraph separators.
    QString text;
    if (m_view) {
        text = m_view->textCursor().selectedText();
    } else if (const QLabel* label = TextLabel(*this)) {
        text = label->selectedText();
    }
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void FittingMessageBox::setVisible(bool visible) {
    // Showing lays the box out around its label, which for a long text takes longer than the
    // whole view does: a text taller than the screen even in the widest box goes into the view
    // before that.
    const QRect available = screen()->availableGeometry();
    if (visible && !isVisible() &&
        fontMetrics()
                .boundingRect(QRect(0, 0, available.width(), QWIDGETSIZE_MAX), Qt::TextWordWrap,
                              text())
                .height() > available.height())
        ShowInScrollingView();
    QMessageBox::setVisible(visible);
}

void FittingMessageBox::showEvent(QShowEvent* event) {
    // QMessageBox sizes itself to its text here, before the window is mapped.
    QMessageBox::showEvent(event);
    if (!Overflows())
        return;
    ShowInScrollingView();
    if (m_view)
        ShortenToFit();
}

int FittingMessageBox::FrameHeight() const {
    // The window manager's frame is known only once the box has been mapped; until then allow
    // for a title bar of twice the style's height, which holds the header bars of common desktops.
    return std::max(frameGeometry().height() - height(),
                    2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
}

bool FittingMessageBox::Overflows() const {
    return height() + FrameHeight() > screen()->availableGeometry().height();
}

void FittingMessageBox::ShowInScrollingView() {
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleView);
        return true;
    }();
    QLabel* label = TextLabel(*this);
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (m_view || !label || !grid)
        return;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);

    m_view = new QPlainTextEdit(this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(label->textInteractionFlags());
    m_view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_view->setPlainText(text());
    m_view->setAccessibleName(text());
    // The box's own face and text colour, as the label had.
    QPalette palette = m_view->palette();
    palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
    palette.setBrush(QPalette::Text, palette.brush(QPalette::WindowText));
    m_view->setPalette(palette);
    // As wide as Qt makes a box of wrapped text, and first as tall as the screen.
    const QRect available = screen()->availableGeometry();
    m_view->setFixedSize(std::min(available.width() / 2, 500), available.height());
    label->hide();
    grid->addWidget(m_view, row, column, rowSpan, columnSpan);
    // A child added to a box already shown stays hidden, and out of the layout, until shown.
    m_view->show();
}

void FittingMessageBox::ShortenToFit() {
    // QMessageBox sizes itself anew on every layout request: asked for now, before the box is
    // mapped, with the view shortened until the box fits.
    const int available = screen()->availableGeometry().height();
    const int leastHeight = 3 * m_view->fontMetrics().height();
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &relayout);
    while (Overflows() && m_view->height() > leastHeight) {
        m_view->setFixedHeight(
            std::max(m_view->height() - (height() + FrameHeight() - available), leastHeight));
        QCoreApplication::sendEvent(this, &relayout);
    }
    adjustPosition(parentWidget());
}
