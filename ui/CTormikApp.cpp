#include "CTormikApp.h"

#include "CTormikDlg.h"
#include "IconResource.h"
#include "Resources.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;

// Without a display Qt would print several lines and abort with a core dump; say it once and leave.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs("tormik: cannot start: no display is available to show its window\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (previousHandler) {
        previousHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

} // namespace

CTormikApp::~CTormikApp() = default;

int CTormikApp::Run(int argc, char* argv[]) {
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    QGuiApplication::setDesktopFileName(QStringLiteral("tormik"));
    IconResource::Register(Resources::LoadIcon);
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
