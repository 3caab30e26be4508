#include "DialogSteps.h"
#include "GuiTest.h"
#include "ModalDriver.h"

#include "CAboutDlg.h"
#include "CTormikDlg.h"
#include "MessageBox.h"
#include "OIDDlg.h"
#include "OIDEntry.h"
#include "Resources.h"

#include <QApplication>
#include <QLabel>

#include <memory>

// The program's windows in the user's font: the desktop's font at its size. CTest runs this suite
// twice, once as it is and once at a font DPI of 192 with high-DPI scaling off, where the fonts
// grow and nothing else does.
namespace {

class DesktopFontTest : public GuiTest {
protected:
    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        Resources::RegisterWithToolkit();
        desktopFont = std::make_unique<QFont>(QApplication::font());
    }
    static void TearDownTestSuite() { desktopFont.reset(); }
    void TearDown() override {
        QApplication::setFont(*desktopFont);
        GuiTest::TearDown();
    }

    // The desktop's font, at another size where points is not 0.
    static void UseFont(double points) {
        QFont font = *desktopFont;
        if (points > 0)
            font.setPointSizeF(points);
        QApplication::setFont(font);
    }

    static std::unique_ptr<QFont> desktopFont;
};

std::unique_ptr<QFont> DesktopFontTest::desktopFont;

std::string Describe(const QFont& font) {
    return font.toString().toStdString();
}

TEST_F(DesktopFontTest, EveryWindowGrowsWithTheDesktopFont) {
    for (const int id : {CAboutDlg::IDD, CTormikDlg::IDD, OIDDlg::IDD, OIDEntry::IDD}) {
        SCOPED_TRACE(testing::Message() << "template " << id);
        UseFont(9);
        const TemplateDialog small(id);
        UseFont(16);
        const TemplateDialog large(id);
        ASSERT_TRUE(small.IsBuilt() && large.IsBuilt());
        // About 16/9: a dialog unit is a quarter of a whole number of pixels, as on Windows.
        EXPECT_NEAR(double(large.width()) / small.width(), 16.0 / 9, 0.1 * 16 / 9);
        EXPECT_NEAR(double(large.height()) / small.height(), 16.0 / 9, 0.1 * 16 / 9);
    }
}

TEST_F(DesktopFontTest, DialogsListsAndMessageBoxesShowTheDesktopFont) {
    UseFont(16);
    CTormikDlg window;
    QFont boxFont;
    DialogSteps::Run(window, [&] {
        ModalDriver box([&](QWidget* modal) {
            const auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            boxFont = label->font();
            ModalDriver::Type(Qt::Key_Return);
        });
        AfxMessageBox(QStringLiteral("No response from 255.255.255.255"));
        EXPECT_TRUE(box.Ran());
        window.close();
    });
    EXPECT_EQ(Describe(window.font()), Describe(QApplication::font()));
    EXPECT_EQ(Describe(window.GetDlgItem(CTormikDlg::IDC_DEVICES)->font()),
              Describe(QApplication::font()));
    EXPECT_EQ(Describe(boxFont), Describe(QApplication::font()));
}

} // namespace
