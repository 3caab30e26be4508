/*
 * Tests the program's start. InitInstance runs the main window as a modal loop and returns false
 * once the window ends, whichever way it ends. A run of the real program with no usable display
 * must exit with code 1 and write a single line to standard error.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"

#include "ui/CTormikApp.h"
#include "ui/CTormikDlg.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

class CTormikAppTest : public GuiTest {};

TEST_F(CTormikAppTest, InitInstanceRunsTheMainWindowAndEndsWithIt) {
    // Four ways to end the main window. Each gets its own CTormikApp, so no state carries from one
    // ending to the next.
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
            // While the window runs, m_pMainWnd points at it. Once it has ended, the pointer must
            // be cleared and no modal widget may remain.
            EXPECT_EQ(app.m_pMainWnd, window);
            // A fresh app starts its window with no devices.
            EXPECT_TRUE(window->Devices().empty());
            end(*window);
        });
        // False here means the start goes no further once the window has ended.
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(CTormikAppStartTest, APlatformThatCannotStartIsNamedInOneLineAndExitsWithOne) {
    // Kept for the whole loop. The cases marked true point XDG_RUNTIME_DIR at this empty
    // directory, where no compositor socket exists.
    const QTemporaryDir runtimeDir;
    ASSERT_TRUE(runtimeDir.isValid());
    struct Case {
        const char* platform; // nullptr: Qt's default, which needs a display
        // XDG_RUNTIME_DIR: an empty directory, where no compositor listens, or else unset.
        bool runtimeDir;
        const char* message;
    };
    const char* const noDisplay =
        "tormik: cannot start: no display is available to show its window\n";
    const Case cases[] = {
        {nullptr, false, noDisplay},
        {"xcb", false, noDisplay},
        // Wayland's client library looks for the compositor's socket in XDG_RUNTIME_DIR.
        {"wayland", false, noDisplay},
        {"wayland", true, noDisplay},
        {"bogus", false,
         "tormik: cannot start: the Qt platform plugin \"bogus\" cannot be loaded\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.platform ? c.platform : "default")
                     << (c.runtimeDir ? " with" : " without") << " XDG_RUNTIME_DIR");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Every variable that could lead Qt to a display or pick its platform is removed first, so
        // only the case's own settings count.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                                 "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (c.platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        if (c.runtimeDir)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        QProcess tormik;
        tormik.setProcessEnvironment(environment);
        tormik.start(QStringLiteral(TORMIK_EXECUTABLE), {});
        // A one-minute cap, so a program that hangs fails this case instead of blocking it.
        ASSERT_TRUE(tormik.waitForFinished(60000));
        EXPECT_EQ(tormik.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tormik.exitCode(), 1);
        // The whole of standard error must be that one line, newline included.
        EXPECT_EQ(tormik.readAllStandardError().toStdString(), c.message);
        EXPECT_TRUE(tormik.readAllStandardOutput().isEmpty());
    }
}

} // namespace
