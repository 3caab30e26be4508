#include "tests/dialogkit/FocusFrame.h"
#include "tests/dialogkit/GuiTest.h"

#include "dialogkit/FocusRectStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// Two buttons alike but for the style, with a field to take the focus away, in a window of their
// own; the buttons draw default as dialogs' OK buttons do.
class FocusRectStyleTest : public GuiTest {
protected:
    void SetUp() override { original = QApplication::palette(); }
    void TearDown() override {
        window.reset();
        QApplication::setPalette(original);
        GuiTest::TearDown();
    }
    void Make() {
        window.emplace();
        auto* layout = new QHBoxLayout(&*window);
        for (QPushButton* button : {styled, plain}) {
            button->setText(QStringLiteral("OK"));
            button->setDefault(true);
            button->setFixedSize(90, 30);
            layout->addWidget(button);
        }
        away = new QPushButton(QStringLiteral("Away"));
        layout->addWidget(away);
        FocusRectStyle::Apply(styled);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    }
    // The button as it is on screen, focused by the keyboard or not.
    static QImage Look(QPushButton* button, bool focused) {
        if (focused) {
            button->window()->setFocus();
            button->setFocus(Qt::TabFocusReason);
        }
        return button->grab().toImage();
    }

    QPalette original;
    std::optional<QWidget> window;
    QPushButton* styled = new QPushButton;
    QPushButton* plain = new QPushButton;
    QPushButton* away = nullptr;
};

// Without the focus, the buttons are drawn in the desktop's style, pixel for pixel.
TEST_F(FocusRectStyleTest, AButtonLooksAsTheDesktopStyleDrawsIt) {
    Make();
    away->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Look(styled, false) == Look(plain, false))
        << QApplication::style()->name().toStdString();
    styled->setDefault(false);
    plain->setDefault(false);
    EXPECT_TRUE(Look(styled, false) == Look(plain, false)) << "not default";
}

// With the focus, the button differs from the desktop's own by the dotted rectangle inside it in
// its text colour, in a light and a dark palette.
TEST_F(FocusRectStyleTest, AFocusedButtonShowsADottedFrameInItsTextColour) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "default palette");
        QApplication::setPalette(dark ? DarkPalette() : original);
        styled = new QPushButton;
        plain = new QPushButton;
        Make();
        const QImage withDots = Look(styled, true);
        const QImage without = Look(plain, true);
        EXPECT_TRUE(FocusFrame(withDots, without)
                        .Outlines(FocusFrame::InPicture(*styled, FocusFrame::OfButton(*styled)),
                                  styled->palette().color(QPalette::ButtonText)));
        window.reset();
    }
}

} // namespace
