#pragma once

#include <QMessageBox>

class QPlainTextEdit;

// A message box that never grows past the available area of its screen and shows all of its
// text. A text too tall for the box, or with a run of characters longer than a line of it (a
// serial number, a path, a dump without spaces), is shown in a read-only view that wraps such a
// run anywhere and scrolls inside the box, so that OK stays within reach; the view lays out and
// paints only what is in sight, where a label of that text would take seconds. A text that fits
// is shown as QMessageBox shows it.
class FittingMessageBox : public QMessageBox {
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

    // The part of the text selected in the box, line breaks as "\n"; empty when none is.
    QString SelectedText() const;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // A change of the desktop's font or style lays the open box out again, as a box opened now
    // would be, and moves it as far as it must to stay on its screen.
    void changeEvent(QEvent* event) override;

private:
    bool InView() const;
    bool Overflows() const;
    bool LabelFallsShort() const;
    int LineWidth() const;
    void ShowInView();
    void PaintViewAsTheBox();
    void FitViewToScreen();
    void LayOutAgain();
    void Relayout();

    QPlainTextEdit* m_view = nullptr;
    Qt::TextInteractionFlags m_textInteraction;
    bool m_layOutPending = false;
};
