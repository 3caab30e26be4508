// Linked into the programs that the start-up benchmark runs: once the first top-level window has
// painted, it prints one line to standard output, which the benchmark waits for.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class ShownProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_reported && event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
                m_reported = true;
                // Report once the paint has finished and the event loop is idle again.
                QTimer::singleShot(0, this, &ShownProbe::Report);
            }
        }
        return false;
    }

private:
    static void Report() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        const bool snmpLoaded =
            maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libnetsnmp");
        std::printf("shown netsnmp=%s\n", snmpLoaded ? "loaded" : "absent");
        std::fflush(stdout);
    }

    bool m_reported = false;
};

void InstallProbe() {
    qApp->installEventFilter(new ShownProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
