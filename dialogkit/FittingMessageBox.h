#pragma once

#include <QMessageBox>

class QPlainTextEdit;

// A message box that never grows past the available area of its screen. A text too tall for it
// is shown in a read-only view that scrolls inside the box, so that OK stays within reach; the
// view lays out and paints only what is in sight, where a label of that text would take seconds.
// A text that fits is shown as QMessageBox shows it.
class FittingMessageBox : public QMessageBox {
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

    // The part of the text selected in the box, line breaks as "\n"; empty when none is.
    QString SelectedText() const;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int FrameHeight() const;
    bool Overflows() const;
    void ShowInScrollingView();
    void ShortenToFit();

    QPlainTextEdit* m_view = nullptr;
};
