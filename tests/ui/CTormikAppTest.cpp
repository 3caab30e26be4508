#include "GuiTest.h"
#include "ModalDriver.h"

#include "CTormikApp.h"
#include "CTormikDlg.h"

#include <QApplication>
#include <QTest>

namespace {

class CTormikAppTest : public GuiTest {};

TEST_F(CTormikAppTest, InitInstanceRunsTheMainWindowAndEndsWithIt) {
    const std::function<void(CTormikDlg&)> endings[] = {
        [](CTormikDlg& d) { QTest::mouseClick(d.GetDlgItem(IDCANCEL), Qt::LeftButton); },
        [](CTormikDlg&) { ModalDriver::Type(Qt::Key_Escape); },
        [](CTormikDlg& d) { d.close(); },
        [](CTormikDlg& d) { d.SendCommand(IDOK); },
    };
    for (const auto& end : endings) {
        CTormikApp app;
        ModalDriver driver([&](QWidget* modal) {
            auto* window = qobject_cast<CTormikDlg*>(modal);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(app.m_pMainWnd, window);
            EXPECT_TRUE(window->Devices().empty());
            end(*window);
        });
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
