#include "DialogSteps.h"
#include "FontTest.h"

#include "CAboutDlg.h"
#include "CTormikDlg.h"
#include "OIDDlg.h"
#include "OIDEntry.h"
#include "VersionResource.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <functional>
#include <memory>

// The program's windows on small screens, as CTest gives them (screens/small.json): first an
// 800 × 600 screen, then one of 3000 × 400, where a window's height is what limits it, and beside
// them one of 1920 × 1200 that holds every window at the fonts here (the platform takes the
// screens in the order of their names). A window
// that fits keeps the desktop's font; one that would not takes the largest size of that font at
// which it does, with room left for the window manager's frame, which the offscreen platform
// does not draw.
namespace {

class ScreenFitTest : public FontTest {
protected:
    static void UseFont(const char* family, double points) {
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(points);
        ChangeFont(font);
    }
};

const struct Window {
    const char* name;
    int id;
    std::function<std::unique_ptr<TemplateDialog>()> make;
} windows[] = {
    {"main window", CTormikDlg::IDD, [] { return std::make_unique<CTormikDlg>(); }},
    {"Device Settings", OIDDlg::IDD, [] { return std::make_unique<OIDDlg>(); }},
    {"OID", OIDEntry::IDD, [] { return std::make_unique<OIDEntry>(); }},
    {"About", CAboutDlg::IDD,
     [] { return std::make_unique<CAboutDlg>(VersionResource::Read(TORMIK_EXECUTABLE)); }},
};

// What the window manager's frame may take around a window: side borders and a title bar twice
// the style's height, which holds the header bars of common desktops.
QSize FrameRoom() {
    const QStyle* style = QApplication::style();
    return {2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth),
            2 * style->pixelMetric(QStyle::PM_TitleBarHeight)};
}

// The window, shown, lies inside the available area of its screen with room for a frame, and
// every control inside the window.
void ExpectWithinTheScreen(const TemplateDialog& window, const QScreen& screen) {
    const QRect available = screen.availableGeometry();
    EXPECT_EQ(window.screen(), &screen);
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << "at " << window.frameGeometry().x() << "," << window.frameGeometry().y();
    EXPECT_LE(window.width() + FrameRoom().width(), available.width());
    EXPECT_LE(window.height() + FrameRoom().height(), available.height());
    for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(window.rect().contains(control->geometry()))
            << control->metaObject()->className() << " outside";
    }
}

QScreen* Screen(int index) {
    const QList<QScreen*> screens = QApplication::screens();
    return index < screens.size() ? screens[index] : nullptr;
}

TEST_F(ScreenFitTest, EveryWindowFitsAnEightHundredBySixHundredScreenAt11And24Points) {
    QScreen* screen = Screen(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->availableGeometry().size(), QSize(800, 600));
    for (const double points : {11.0, 24.0}) {
        UseFont("DejaVu Sans", points);
        for (const Window& window : windows) {
            SCOPED_TRACE(testing::Message() << window.name << " at " << points << " pt");
            const std::unique_ptr<TemplateDialog> dialog = window.make();
            DialogSteps::Run(*dialog, [&] {
                ExpectWithinTheScreen(*dialog, *screen);
                EXPECT_EQ(dialog->font().family(), "DejaVu Sans");
                EXPECT_LE(dialog->font().pointSizeF(), points);
                dialog->close();
            });
        }
    }
}

// On the low screen the height decides, which the template gives in whole lines of the font, so
// the size a point larger is known without the window: it would not fit.
TEST_F(ScreenFitTest, AWindowTakesTheLargestSizeThatLeavesRoomForItsTitleBar) {
    QScreen* screen = Screen(1);
    ASSERT_NE(screen, nullptr);
    const int available = screen->availableGeometry().height();
    const auto heightAt = [](const Window& window, double points) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        return DialogUnits(font).ToPixels(DialogTemplate::Load(window.id)->rect).height();
    };
    int fittedForTheTitleBar = 0;
    for (int points = 6; points <= 30; ++points) {
        UseFont("DejaVu Sans", points);
        for (const Window& window : windows) {
            SCOPED_TRACE(testing::Message() << window.name << " at " << points << " pt");
            const std::unique_ptr<TemplateDialog> dialog = window.make();
            // Where the platform treats the screens as one desktop, a window is placed on one.
            dialog->setScreen(screen);
            dialog->move(screen->availableGeometry().topLeft());
            DialogSteps::Run(*dialog, [&] {
                ExpectWithinTheScreen(*dialog, *screen);
                dialog->close();
            });
            const double fitted = dialog->font().pointSizeF();
            if (heightAt(window, points) + FrameRoom().height() <= available) {
                EXPECT_EQ(fitted, points) << "fits, and keeps the desktop's size";
                continue;
            }
            EXPECT_LT(fitted, points);
            EXPECT_GT(heightAt(window, fitted + 1) + FrameRoom().height(), available)
                << "a point larger would fit too: " << fitted;
            if (heightAt(window, points) <= available)
                ++fittedForTheTitleBar;
        }
    }
    EXPECT_GT(fittedForTheTitleBar, 0) << "no window fitted the screen without its title bar";
}

// The desktop's font grows from 9 to 24 points while the main window is open near the bottom
// right corner: the window takes the size a new one has, which fits the screen, and moves as far
// as it must to stay on it.
TEST_F(ScreenFitTest, AnOpenWindowThatGrowsWithTheFontStaysOnItsScreen) {
    QScreen* screen = Screen(0);
    ASSERT_NE(screen, nullptr);
    UseFont("DejaVu Sans", 9);
    CTormikDlg window;
    window.move(screen->availableGeometry().bottomRight() - QPoint(500, 300));
    DialogSteps::Run(window, [&] {
        UseFont("DejaVu Sans", 24);
        CTormikDlg fresh;
        EXPECT_EQ(window.size(), fresh.size());
        EXPECT_EQ(window.font().toString(), fresh.font().toString());
        ExpectWithinTheScreen(window, *screen);
        window.close();
    });
}

// Device Settings opens over the main window on the large screen and is moved to the low one;
// then the desktop's font changes: the dialog is fitted to the screen it is on, not its owner's.
TEST_F(ScreenFitTest, AnOpenDialogFollowsAChangeOfFontOnItsOwnScreen) {
    QScreen* low = Screen(1);
    QScreen* large = Screen(2);
    ASSERT_NE(large, nullptr);
    UseFont("DejaVu Sans", 9);
    CTormikDlg window;
    window.setScreen(large);
    window.move(large->availableGeometry().topLeft());
    DialogSteps::Run(window, [&] {
        EXPECT_TRUE(DialogSteps::InDialog<OIDDlg>(window, CTormikDlg::IDC_ADD, [&](OIDDlg& dialog) {
            ASSERT_EQ(dialog.screen(), large);
            dialog.setScreen(low);
            dialog.move(low->availableGeometry().topLeft());
            UseFont("DejaVu Sans", 16);
            ExpectWithinTheScreen(dialog, *low);
            dialog.close();
        }));
        window.close();
    });
}

} // namespace
