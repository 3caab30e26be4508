#include "GuiTest.h"

#include <QApplication>
#include <QWidget>

#include <cerrno>

void GuiTest::SetUpTestSuite() {
    if (QApplication::instance())
        return;
    // The application name comes from the program file, as in the product.
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    new QApplication(argc, argv);
}

void GuiTest::TearDown() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        ADD_FAILURE() << "window left open: " << widget->metaObject()->className() << " \""
                      << widget->windowTitle().toStdString() << "\"";
        widget->close();
    }
}
