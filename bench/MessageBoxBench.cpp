// Message-box benchmark: a value of 30,000 binary bytes, rendered into its hexadecimal text of
// about 90,000 characters, and the message box that shows that text, from the call until the
// box has been painted on the screen, beside a box of one short line and a box of as long a
// value without a space, which the box breaks anywhere.
//
//   tormik_bench_message_box [repetitions]
//
// Figures are medians of wall time; a long box's ratio to the short one shows what the length
// costs. A long box that takes longer than its target makes the exit status 1.

#include "bench/BenchmarkRun.h"
#include "dialogkit/MessageBox.h"
#include "snmp/FormatAsnValue.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int binaryBytes = 30000;
constexpr double boxTargetMs = 250;

double TimeMs(const std::function<void()>& step) {
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ends each message box as soon as it has been painted, and tells how long that took.
class FirstPaint : public QObject {
public:
    FirstPaint() { QApplication::instance()->installEventFilter(this); }

    // The time from the call of AfxMessageBox to the end of the box's first paint.
    double Show(const QString& text) {
        m_painted = false;
        const auto start = Clock::now();
        AfxMessageBox(text);
        if (!m_painted) {
            std::fputs("the box was never painted\n", stderr);
            std::exit(2);
        }
        return std::chrono::duration<double, std::milli>(m_paintedAt - start).count();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::Paint && box && !m_painted) {
            m_painted = true;
            // The box's children paint in the same pass, after it: the queued call runs once
            // all of them have.
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    m_paintedAt = Clock::now();
                    box->accept();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_painted = false;
    Clock::time_point m_paintedAt;
};

using BenchmarkRun::Median;

} // namespace

int main(int argc, char* argv[]) {
    BenchmarkRun::OffscreenWithoutDisplay();
    const int repetitions = BenchmarkRun::Repetitions(argc, argv, 11);
    QApplication application(argc, argv);

    AsnAny value;
    value.asnType = AsnTag::OctetString;
    AsnOctetString bytes(binaryBytes);
    for (int i = 0; i < binaryBytes; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    value.content = bytes;

    std::wstring rendered;
    std::vector<double> render;
    for (int i = 0; i < repetitions; ++i)
        render.push_back(TimeMs([&] { rendered = FormatAsnValue(value); }));
    const QString longText = "Value: " + QString::fromStdWString(rendered) + "\r\n";
    // The same digits without their spaces, over as many characters.
    QString digits = QString::fromStdWString(rendered).remove(QLatin1Char(' '));
    const QString unbrokenText =
        "Value: " + digits.repeated(2).left(static_cast<qsizetype>(rendered.size())) + "\r\n";

    FirstPaint paint;
    std::vector<double> shortBox;
    std::vector<double> longBox;
    std::vector<double> unbrokenBox;
    // The first box of the process pays for fonts and styles; it is left out.
    paint.Show(QStringLiteral("Value: 42\r\n"));
    for (int i = 0; i < repetitions; ++i) {
        shortBox.push_back(paint.Show(QStringLiteral("Value: 42\r\n")));
        longBox.push_back(paint.Show(longText));
        unbrokenBox.push_back(paint.Show(unbrokenText));
    }

    std::printf("rendering %d bytes into %zu characters: %.2f ms\n", binaryBytes, rendered.size(),
                Median(render));
    std::printf("box of one line:             %.2f ms\n", Median(shortBox));
    const auto report = [&](const char* what, const QString& text,
                            const std::vector<double>& times) {
        std::printf(
            "box of %lld characters%s: %.2f ms (%.1f times the short box; target %.0f ms)\n",
            static_cast<long long>(text.size()), what, Median(times),
            Median(times) / Median(shortBox), boxTargetMs);
    };
    report("", longText, longBox);
    report(" without a space", unbrokenText, unbrokenBox);
    return std::max(Median(longBox), Median(unbrokenBox)) <= boxTargetMs ? 0 : 1;
}
