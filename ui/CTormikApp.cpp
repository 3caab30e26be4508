#include "ui/CTormikApp.h"

#include "ui/CTormikDlg.h"
#include "ui/Resources.h"

#include <QApplication>
#include <QRegularExpression>

#include <wayland-client-core.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;

// What the platform's warnings before a fatal message said: no display to connect to, or the name
// of a platform plugin that could not be found or loaded.
bool noDisplay = false;
QString failedPlugin;

// True when the warning was one of those; the line that ends the start says it instead.
bool NotePlatformWarning(const QString& text) {
    if (text.contains(QLatin1String("could not connect to display")) ||
        text.contains(QLatin1String("Failed to create wl_display"))) {
        noDisplay = true;
        return true;
    }
    static const QRegularExpression plugin(
        QStringLiteral("Could not (?:find|load) the Qt platform plugin \"([^\"]*)\""));
    if (const QRegularExpressionMatch match = plugin.match(text); match.hasMatch()) {
        failedPlugin = match.captured(1);
        return true;
    }
    return false;
}

QString StartFailure(const QString& fatalText) {
    if (noDisplay)
        return QStringLiteral("no display is available to show its window");
    if (!failedPlugin.isEmpty())
        return QStringLiteral("the Qt platform plugin \"%1\" cannot be loaded").arg(failedPlugin);
    return fatalText.section(QLatin1Char('\n'), 0, 0);
}

// When the platform cannot start, Qt would print several lines and abort with a core dump; say
// in one line what failed and leave.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tormik: cannot start: %s\n", qPrintable(StartFailure(text)));
        std::_Exit(EXIT_FAILURE);
    }
    if (NotePlatformWarning(text) ||
        (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0))
        return;
    if (previousHandler) {
        previousHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

// Wayland's client library writes its own errors to stderr (without XDG_RUNTIME_DIR it cannot look
// for a compositor, say). While the platform starts they are left to the line that ends a failed
// start, as Qt's own platform warnings are; Qt's warning after them says the same.
void StartupWaylandLog(const char*, va_list) {}

// The library's own way of writing them, once the platform has started.
void WaylandLogToStderr(const char* format, va_list args) {
    std::vfprintf(stderr, format, args);
}

} // namespace

CTormikApp::~CTormikApp() = default;

int CTormikApp::Run(int argc, char* argv[]) {
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
    wl_log_set_handler_client(StartupWaylandLog);
    QApplication application(argc, argv);
    wl_log_set_handler_client(WaylandLogToStderr);
    qInstallMessageHandler(previousHandler);
    QGuiApplication::setDesktopFileName(QStringLiteral("tormik"));
    Resources::RegisterWithToolkit();
    QApplication::setWindowIcon(Resources::LoadIcon(Resources::IDR_MAINFRAME));
    InitInstance();
    return EXIT_SUCCESS;
}

bool CTormikApp::InitInstance() {
    CTormikDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
