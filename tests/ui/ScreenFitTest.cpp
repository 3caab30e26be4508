#include "tests/ui/DialogSteps.h"
#include "tests/ui/FontTest.h"

#include "dialogkit/FrameAllowance.h"
#include "ui/CAboutDlg.h"
#include "ui/CTormikDlg.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"
#include "ui/VersionResource.h"

#include <QApplication>
#include <QScreen>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

// The program's windows on small screens, as CTest gives them (screens/small.json): first an
// 800 × 600 screen, then one of 3000 × 400, where a window's height is what limits it, and beside
// them one of 7680 × 4320 that holds every window at the fonts here (the platform takes the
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

// The window, shown, lies inside the available area of its screen with the room the toolkit
// allows for the window manager's frame, and every control inside the window.
void ExpectWithinTheScreen(const TemplateDialog& window, const QScreen& screen) {
    const QRect available = screen.availableGeometry();
    EXPECT_EQ(window.screen(), &screen);
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << "at " << window.frameGeometry().x() << "," << window.frameGeometry().y();
    const QSize frame = FrameAllowance(window, nullptr);
    EXPECT_LE(window.width() + frame.width(), available.width());
    EXPECT_LE(window.height() + frame.height(), available.height());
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

// A window opened on screen with the desktop's font at the size the test set: its size, the room
// it left for the frame, and the size of its font.
struct Opened {
    QSize size;
    QSize frame;
    double points;
};

Opened Open(const Window& window, QScreen& screen) {
    const std::unique_ptr<TemplateDialog> dialog = window.make();
    // Where the platform treats the screens as one desktop, a window is placed on one.
    dialog->setScreen(&screen);
    dialog->move(screen.availableGeometry().topLeft());
    Opened opened{};
    DialogSteps::Run(*dialog, [&] {
        ExpectWithinTheScreen(*dialog, screen);
        opened = {dialog->size(), FrameAllowance(*dialog, nullptr), dialog->font().pointSizeF()};
        dialog->close();
    });
    return opened;
}

// On the 800 × 600 screen, where the width decides, and on the low one, where the height does,
// in families of other builds, each size of the desktop's font from 6 to 30 points: a window that
// fits keeps the desktop's size, one that does not takes the largest size at which it fits,
// whether the first size it tries is too large or smaller than that. Its size at a point larger
// is its size on the large screen, which holds every window: it would not fit.
TEST_F(ScreenFitTest, AWindowTakesTheLargestSizeOfTheFontThatFits) {
    QScreen* large = Screen(2);
    ASSERT_NE(large, nullptr);
    const char* const families[] = {"DejaVu Sans", "URW Bookman", "Nimbus Sans Narrow",
                                    "Noto Sans Mono"};
    // Each window's size on the large screen, by family and size.
    std::map<std::tuple<const Window*, const char*, int>, QSize> sizes;
    const auto sizeAt = [&](const Window& window, const char* family, int points) {
        const auto key = std::make_tuple(&window, family, points);
        if (!sizes.count(key)) {
            UseFont(family, points);
            const Opened opened = Open(window, *large);
            EXPECT_EQ(opened.points, points) << "does not fit the large screen";
            sizes[key] = opened.size;
        }
        return sizes[key];
    };
    int fittedForTheTitleBar = 0;
    for (QScreen* screen : {Screen(0), Screen(1)}) {
        const QSize available = screen->availableGeometry().size();
        for (const char* family : families) {
            for (int points = 6; points <= 30; ++points) {
                for (const Window& window : windows) {
                    SCOPED_TRACE(testing::Message()
                                 << window.name << " in " << family << " at " << points << " pt on "
                                 << available.width() << " x " << available.height());
                    UseFont(family, points);
                    const Opened opened = Open(window, *screen);
                    if (opened.points == points)
                        continue;
                    const auto fits = [&](QSize size) {
                        return size.width() + opened.frame.width() <= available.width() &&
                               size.height() + opened.frame.height() <= available.height();
                    };
                    EXPECT_LT(opened.points, points);
                    EXPECT_FALSE(fits(sizeAt(window, family, points)))
                        << "shrunk, though it fits at the desktop's size";
                    EXPECT_FALSE(fits(sizeAt(window, family, int(opened.points) + 1)))
                        << "a point larger would fit too: " << opened.points;
                    if (screen == Screen(1) &&
                        sizeAt(window, family, points).height() <= available.height())
                        ++fittedForTheTitleBar;
                }
            }
        }
    }
    EXPECT_GT(fittedForTheTitleBar, 0) << "no window fitted the low screen without its title bar";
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
