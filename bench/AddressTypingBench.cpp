// Keystroke benchmark: an address typed key by key into the address control, beside the same
// keys typed into a plain line edit, each key delivered as the window system delivers it and the
// window repainted after it.
//
//   tormik_bench_address_typing [repetitions]
//
// Figures are medians of wall time per key; the control's ratio to the plain line edit shows
// what its rules cost a keystroke.

#include "bench/BenchmarkRun.h"
#include "dialogkit/IPAddressCtrl.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString Keys = QStringLiteral("192.168.1.20");

// The time per key of typing Keys into whatever has the focus, the window painted after each.
double TypeMsPerKey() {
    const auto start = Clock::now();
    for (QChar c : Keys) {
        // Qt's codes of digit and period keys are their ASCII codes.
        const int key = c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        QApplication::processEvents();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
           static_cast<double>(Keys.size());
}

using BenchmarkRun::Median;

} // namespace

int main(int argc, char* argv[]) {
    BenchmarkRun::OffscreenWithoutDisplay();
    const int repetitions = BenchmarkRun::Repetitions(argc, argv, 201);
    QApplication application(argc, argv);

    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* plain = new QLineEdit(&dialog);
    auto* address = new IPAddressCtrl(&dialog);
    layout->addWidget(plain);
    layout->addWidget(address);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();

    std::vector<double> plainKeys;
    std::vector<double> addressKeys;
    for (int i = 0; i < repetitions; ++i) {
        plain->clear();
        plain->setFocus();
        plainKeys.push_back(TypeMsPerKey());
        address->ClearAddress();
        address->setFocus();
        addressKeys.push_back(TypeMsPerKey());
    }
    std::printf("a key into a line edit:         %.1f us\n", Median(plainKeys) * 1000);
    std::printf("a key into the address control: %.1f us (%.2f times the line edit)\n",
                Median(addressKeys) * 1000, Median(addressKeys) / Median(plainKeys));
    return 0;
}
