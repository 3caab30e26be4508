#include "tests/dialogkit/FocusFrame.h"
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"

#include "dialogkit/MessageBox.h"
#include "ui/OIDDlg.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>

#include <optional>

// The keyboard focus on a push button can be told from the default button by its look alone, in
// Device Settings and in the message box, in a light and a dark palette: a dotted frame inside
// the button in its text colour, which the same button without the focus does not show.
namespace {

// The button's caption, within the focus frame that surrounds it.
QRect Caption(const QPushButton* button) {
    return button->fontMetrics()
        .boundingRect(button->rect(), Qt::AlignCenter, button->text())
        .adjusted(-1, -1, 1, 1)
        .intersected(FocusFrame::OfButton(*button).adjusted(1, 1, -1, -1));
}

// Whether the focused picture shows button's focus frame, against the unfocused one.
testing::AssertionResult ShowsTheFocus(const QPushButton* button, const QImage& focused,
                                       const QImage& unfocused) {
    return FocusFrame(focused, unfocused)
        .Outlines(FocusFrame::InPicture(*button, FocusFrame::OfButton(*button)),
                  button->palette().color(QPalette::ButtonText));
}

// The button as drawn with caption, a rect that covers the captions of the buttons it is
// compared with, painted over: buttons compare by their face and frame alone.
QImage Look(QPushButton* button, const QRect& caption) {
    QImage image = button->grab().toImage();
    QPainter(&image).fillRect(caption, Qt::magenta);
    return image;
}

class FocusVisibleTest : public GuiTest {
protected:
    void SetUp() override { original = QApplication::palette(); }
    void TearDown() override {
        QApplication::setPalette(original);
        GuiTest::TearDown();
    }

    static std::optional<QPalette> palettes[];
    QPalette original;
};

std::optional<QPalette> FocusVisibleTest::palettes[] = {std::nullopt, DarkPalette()};

TEST_F(FocusVisibleTest, DeviceSettingsShowsWhichButtonHasTheFocus) {
    for (const std::optional<QPalette>& palette : palettes) {
        SCOPED_TRACE(palette ? "dark palette" : "default palette");
        QApplication::setPalette(palette.value_or(original));
        OIDDlg dialog;
        DialogSteps::Run(dialog, [&] {
            auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK));
            auto* add = qobject_cast<QPushButton*>(dialog.GetDlgItem(OIDDlg::IDC_ADD));
            ASSERT_TRUE(ok && add && ok->isDefault() && !add->isDefault());
            ASSERT_EQ(ok->size(), add->size());
            const QRect caption = Caption(ok).united(Caption(add));
            // Reached by the keyboard, as Fusion marks a focus only then.
            dialog.GetDlgItem(IDCANCEL)->setFocus();
            ModalDriver::Type(Qt::Key_Backtab);
            ASSERT_TRUE(ok->hasFocus());
            const QImage focusedOk = Look(ok, caption);
            dialog.GetDlgItem(OIDDlg::IDC_OIDS)->setFocus();
            ModalDriver::Type(Qt::Key_Tab);
            ASSERT_TRUE(add->hasFocus());
            const QImage focusedAdd = Look(add, caption);
            const QImage unfocusedOk = Look(ok, caption);
            EXPECT_TRUE(ShowsTheFocus(ok, focusedOk, unfocusedOk))
                << "OK with and without the focus";
            EXPECT_TRUE(ShowsTheFocus(add, focusedAdd, unfocusedOk))
                << "the focused Add and the default OK";
            ModalDriver::Type(Qt::Key_Escape);
        });
    }
}

TEST_F(FocusVisibleTest, TheMessageBoxShowsTheFocusOnOK) {
    for (const std::optional<QPalette>& palette : palettes) {
        SCOPED_TRACE(palette ? "dark palette" : "default palette");
        QApplication::setPalette(palette.value_or(original));
        ModalDriver driver([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            auto* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
            ASSERT_TRUE(ok && ok->hasFocus());
            const QImage focused = Look(ok, Caption(ok));
            box->findChild<QWidget*>(QStringLiteral("qt_msgbox_label"))->setFocus();
            ASSERT_FALSE(ok->hasFocus());
            EXPECT_TRUE(ShowsTheFocus(ok, focused, Look(ok, Caption(ok))));
            box->accept();
        });
        AfxMessageBox("Value: 42\r\n");
        EXPECT_TRUE(driver.Ran());
    }
}

} // namespace
