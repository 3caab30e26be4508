#include "GuiTest.h"
#include "ModalDriver.h"

#include "CTormikApp.h"
#include "CTormikDlg.h"

#include <QApplication>
#include <QProcess>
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

TEST(CTormikAppStartTest, APlatformThatCannotStartIsNamedInOneLineAndExitsWithOne) {
    struct Case {
        const char* platform; // nullptr: Qt's default, which needs a display
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "tormik: cannot start: no display is available to show its window\n"},
        {"xcb", "tormik: cannot start: no display is available to show its window\n"},
        {"bogus", "tormik: cannot start: the Qt platform plugin \"bogus\" cannot be loaded\n"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (c.platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        QProcess tormik;
        tormik.setProcessEnvironment(environment);
        tormik.start(QStringLiteral(TORMIK_EXECUTABLE), {});
        ASSERT_TRUE(tormik.waitForFinished(60000)) << c.message;
        EXPECT_EQ(tormik.exitStatus(), QProcess::NormalExit) << c.message;
        EXPECT_EQ(tormik.exitCode(), 1) << c.message;
        EXPECT_EQ(tormik.readAllStandardError().toStdString(), c.message);
        EXPECT_TRUE(tormik.readAllStandardOutput().isEmpty()) << c.message;
    }
}

} // namespace
