#pragma once

class QWidget;

// The application object: runs the main window as a modal dialog; the program ends with it.
class CTormikApp {
public:
    virtual ~CTormikApp();

    // Starts Qt and runs InitInstance; the process's exit code.
    int Run(int argc, char* argv[]);
    // Runs the main window to its end; always false, as nothing runs after it.
    virtual bool InitInstance();

    QWidget* m_pMainWnd = nullptr;
};
