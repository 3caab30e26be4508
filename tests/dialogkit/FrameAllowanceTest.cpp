#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"

#include "dialogkit/MessageBox.h"
#include "dialogkit/TemplateDialog.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <functional>

// Under openbox with a title bar far taller than twice the style's (openbox-tall-title.xml), on a
// low X screen, where a window's height decides its size. Before a window is mapped its frame is
// unknown and only the style's measure can be allowed for; once it is, the window manager's own
// frame is. A window laid out again then, at a font too large for the screen, lies inside it.
namespace {

class FrameAllowanceTest : public GuiTest {};

TEST_F(FrameAllowanceTest, AWindowManagersTallTitleBarKeepsAWindowInsideTheScreen) {
    const struct {
        const char* name;
        std::function<void()> open;
    } windows[] = {
        {"a dialog", [] { TemplateDialog(1).DoModal(); }},
        {"a message box that scrolls",
         [] { AfxMessageBox(QStringLiteral("line\n").repeated(200).chopped(1)); }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        UseFontSize(9);
        ModalDriver driver([](QWidget* modal) {
            const int titleBar = modal->style()->pixelMetric(QStyle::PM_TitleBarHeight);
            // Qt reads the frame on each answer of the window manager to a move; one that came
            // before the window was framed leaves it unknown until the next.
            int nudge = 1;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                if (modal->frameGeometry().height() - modal->height() > 2 * titleBar)
                    return true;
                modal->move(modal->pos() + QPoint(nudge, 0));
                nudge = -nudge;
                return false;
            })) << "the window manager's frame is no taller than the style allows for";
            UseFontSize(28);
            LetTheChangeReach(*modal);
            EXPECT_GT(modal->font().pointSize(), 9) << "the window did not follow the change";
            const QRect available = modal->screen()->availableGeometry();
            EXPECT_TRUE(available.contains(modal->frameGeometry()))
                << "frame " << modal->frameGeometry().height() << " px high at "
                << modal->frameGeometry().y() << " on a screen of " << available.height();
            modal->close();
        });
        window.open();
        EXPECT_TRUE(driver.Ran());
    }
}

} // namespace
