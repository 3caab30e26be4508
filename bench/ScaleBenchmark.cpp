// Scale benchmark: Add, Edit and Delete of one device in a main window holding 10,000 devices,
// selecting all of its rows, and opening the Device Settings dialog for a device with 1,000 OIDs.
//
//   tormik_bench_scale [repetitions]
//
// Each command runs through its real button. The Device Settings dialog it opens is ended from
// inside its own loop at once; the span from its Show to its Hide is the dialog's own run and is
// taken off the command's time; "total" keeps it in. Figures are medians of wall time, which the
// targets apply to, beside the thread's CPU time; a missed target makes the exit status 1.

#include "CTormikDlg.h"
#include "IPAddressCtrl.h"
#include "ListCtrl.h"
#include "OIDDlg.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Wall time decides the targets; the thread's CPU time beside it tells, on a shared machine, time
// spent waiting for a processor from time spent working.
struct Stamp {
    double wallMs = 0;
    double cpuMs = 0;

    static Stamp Now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return {std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(),
                cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6};
    }
    Stamp operator-(const Stamp& other) const {
        return {wallMs - other.wallMs, cpuMs - other.cpuMs};
    }
};

constexpr int deviceCount = 10000;
constexpr int oidsPerDevice = 3;
constexpr int largeOidCount = 1000;
constexpr int warmup = 2;
constexpr double commandTargetMs = 5;
constexpr double openTargetMs = 50;

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

DeviceRecord MakeDevice(int index, int oidCount) {
    DeviceRecord device;
    device.name = L"device-" + std::to_wstring(index);
    device.address = L"10." + std::to_wstring(index / 65536 % 256) + L"." +
                     std::to_wstring(index / 256 % 256) + L"." + std::to_wstring(index % 256);
    device.community = L"public";
    for (int i = 0; i < oidCount; ++i)
        device.oids.push_back(
            {L"oid-" + std::to_wstring(i), L"1.3.6.1.2.1.2.2.1.10." + std::to_wstring(i + 1)});
    return device;
}

// Watches for the Device Settings dialog: notes when it is shown and when it is hidden, and once
// shown runs the action from inside its loop.
class DialogWatch : public QObject {
public:
    explicit DialogWatch(std::function<void(OIDDlg&)> action) : m_action(std::move(action)) {
        qApp->installEventFilter(this);
    }
    ~DialogWatch() override { qApp->removeEventFilter(this); }

    bool Seen() const { return m_shown && m_hidden; }
    Stamp Run() const { return m_hiddenAt - m_shownAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<OIDDlg*>(watched);
        if (!dialog)
            return false;
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            m_shownAt = Stamp::Now();
            QTimer::singleShot(0, dialog, [this, dialog] { m_action(*dialog); });
        } else if (event->type() == QEvent::Hide && m_shown && !m_hidden) {
            m_hidden = true;
            m_hiddenAt = Stamp::Now();
        }
        return false;
    }

private:
    std::function<void(OIDDlg&)> m_action;
    bool m_shown = false;
    bool m_hidden = false;
    Stamp m_shownAt;
    Stamp m_hiddenAt;
};

struct Figure {
    std::string what;
    std::vector<Stamp> command;
    std::vector<double> total;
    double targetMs;
};

class ScaleBenchmark {
public:
    explicit ScaleBenchmark(int repetitions) : m_repetitions(repetitions) {}

    // Runs inside the main window's loop; false when a step did not happen as it should.
    bool Run() {
        m_list = qobject_cast<ListCtrl*>(m_window.GetDlgItem(CTormikDlg::IDC_DEVICES));
        for (int i = 0; i < deviceCount; ++i)
            m_window.AppendDevice(MakeDevice(i, oidsPerDevice));
        QApplication::processEvents();

        Figure add{"Add", {}, {}, commandTargetMs};
        Figure editEnd{"Edit, last row", {}, {}, commandTargetMs};
        Figure editMiddle{"Edit, middle row", {}, {}, commandTargetMs};
        Figure deleteEnd{"Delete, last row", {}, {}, commandTargetMs};
        Figure deleteMiddle{"Delete, middle row", {}, {}, commandTargetMs};
        Figure open{"Open Device Settings, 1,000 OIDs", {}, {}, openTargetMs};
        Figure selectAll{"Select all of 10,000 rows", {}, {}, commandTargetMs};
        for (int round = 0; round < warmup + m_repetitions; ++round) {
            const bool keep = round >= warmup;
            if (!TimeAdd(round, keep ? &add : nullptr) ||
                !TimeEdit(Count() - 1, keep ? &editEnd : nullptr) ||
                !TimeEdit(Count() / 2, keep ? &editMiddle : nullptr) ||
                !TimeDelete(Count() - 1, keep ? &deleteEnd : nullptr) ||
                !TimeDelete(Count() / 2, keep ? &deleteMiddle : nullptr) ||
                !TimeOpen(keep ? &open : nullptr))
                return false;
            // Back to the full list, for selecting all of it and for the next round.
            while (Count() < deviceCount)
                m_window.AppendDevice(MakeDevice(Count(), oidsPerDevice));
            if (!TimeSelectAll(keep ? &selectAll : nullptr))
                return false;
        }
        m_figures = {add, editEnd, editMiddle, deleteEnd, deleteMiddle, open, selectAll};
        return true;
    }

    // Prints every figure; true when all met their targets.
    bool Report() const {
        std::printf("%d devices of %d OIDs, medians of %d repetitions\n", deviceCount,
                    oidsPerDevice, m_repetitions);
        bool met = true;
        std::printf("%-34s %9s %9s %9s\n", "", "wall ms", "cpu ms", "total ms");
        for (const Figure& figure : m_figures) {
            std::vector<double> wall;
            std::vector<double> cpu;
            for (const Stamp& stamp : figure.command) {
                wall.push_back(stamp.wallMs);
                cpu.push_back(stamp.cpuMs);
            }
            const double command = Median(wall);
            const bool pass = command < figure.targetMs;
            met = met && pass;
            char total[32] = "";
            if (!figure.total.empty())
                std::snprintf(total, sizeof total, "%.3f", Median(figure.total));
            std::printf("%-34s %9.3f %9.3f %9s  target < %2.0f ms  %s\n", figure.what.c_str(),
                        command, Median(cpu), total, figure.targetMs, pass ? "PASS" : "MISS");
        }
        return met;
    }

    CTormikDlg& Window() { return m_window; }

private:
    int Count() const { return m_list->GetItemCount(); }

    // Clicks a button of the main window and lets the window finish what the command left
    // queued (the list's relayout, its repaint), as the user would wait for it.
    void Click(int id) {
        qobject_cast<QPushButton*>(m_window.GetDlgItem(id))->click();
        QApplication::processEvents();
    }

    void Select(int row) { m_list->setCurrentIndex(m_list->model()->index(row, 0)); }

    // Clicks button with the dialog answered by action; records the command's time without
    // the dialog's run, and the whole.
    bool TimeCommand(int button, const std::function<void(OIDDlg&)>& action, Figure* figure) {
        DialogWatch watch(action);
        const Stamp start = Stamp::Now();
        Click(button);
        const Stamp total = Stamp::Now() - start;
        if (!watch.Seen())
            return false;
        if (figure) {
            figure->command.push_back(total - watch.Run());
            figure->total.push_back(total.wallMs);
        }
        return true;
    }

    bool TimeAdd(int round, Figure* figure) {
        const int before = Count();
        const QString name = QStringLiteral("added-%1").arg(round);
        const bool ran = TimeCommand(
            CTormikDlg::IDC_ADD,
            [&name](OIDDlg& dialog) {
                dialog.SetDlgItemText(OIDDlg::IDC_NAME, name);
                qobject_cast<IPAddressCtrl*>(dialog.GetDlgItem(OIDDlg::IDC_ADDRESS))
                    ->SetWindowText(QStringLiteral("192.168.1.1"));
                dialog.SendCommand(IDOK);
            },
            figure);
        return ran && Count() == before + 1 && m_list->GetItemText(before, 0) == name;
    }

    bool TimeEdit(int row, Figure* figure) {
        Select(row);
        if (m_list->GetSelectionMark() != row)
            return false;
        const std::wstring name = m_window.Devices()[row].name;
        const bool ran = TimeCommand(
            CTormikDlg::IDC_EDIT, [](OIDDlg& dialog) { dialog.SendCommand(IDOK); }, figure);
        return ran && m_window.Devices()[row].name == name;
    }

    bool TimeDelete(int row, Figure* figure) {
        Select(row);
        if (m_list->GetSelectionMark() != row)
            return false;
        const int before = Count();
        const Stamp start = Stamp::Now();
        Click(CTormikDlg::IDC_DELETE);
        const Stamp took = Stamp::Now() - start;
        if (figure)
            figure->command.push_back(took);
        return Count() == before - 1 && int(m_window.Devices().size()) == before - 1;
    }

    // Selecting every row, as Ctrl+A in the list does, until the window is idle again. The view's
    // own call, not a key event: a sent Ctrl would stay in the application's modifier state and
    // turn the later selections into toggles.
    bool TimeSelectAll(Figure* figure) {
        Select(0);
        // The rows just appended are laid out first; that is not the selection's work.
        QApplication::processEvents();
        const Stamp start = Stamp::Now();
        m_list->selectAll();
        QApplication::processEvents();
        const Stamp took = Stamp::Now() - start;
        if (figure)
            figure->command.push_back(took);
        const bool all = m_list->selectionModel()->selectedRows().size() == deviceCount &&
                         m_list->GetSelectionMark() != -1;
        m_list->clearSelection();
        QApplication::processEvents();
        return all;
    }

    // From making the dialog until it has painted once and its loop is idle again.
    bool TimeOpen(Figure* figure) {
        static const DeviceRecord large = MakeDevice(0, largeOidCount);
        Stamp took;
        int rows = 0;
        bool painted = false;
        const Stamp start = Stamp::Now();
        OIDDlg dialog;
        dialog.m_device = large;
        struct PaintWatch : QObject {
            std::function<void()> onPaint;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && onPaint)
                    std::exchange(onPaint, nullptr)();
                return false;
            }
        } paintWatch;
        paintWatch.onPaint = [&] {
            QTimer::singleShot(0, &dialog, [&] {
                took = Stamp::Now() - start;
                painted = true;
                rows = qobject_cast<ListCtrl*>(dialog.GetDlgItem(OIDDlg::IDC_OIDS))->GetItemCount();
                dialog.SendCommand(IDCANCEL);
            });
        };
        dialog.installEventFilter(&paintWatch);
        dialog.DoModal();
        if (figure)
            figure->command.push_back(took);
        return painted && rows == largeOidCount;
    }

    CTormikDlg m_window;
    ListCtrl* m_list = nullptr;
    int m_repetitions;
    std::vector<Figure> m_figures;
};

} // namespace

int main(int argc, char* argv[]) {
    // Headless machines measure on Qt's offscreen platform.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QApplication application(argc, argv);

    ScaleBenchmark benchmark(repetitions);
    bool ran = false;
    QTimer::singleShot(0, &benchmark.Window(), [&] {
        ran = benchmark.Run();
        benchmark.Window().SendCommand(IDCANCEL);
    });
    benchmark.Window().DoModal();
    if (!ran) {
        std::fputs("a step of the benchmark did not happen as expected\n", stderr);
        return 2;
    }
    return benchmark.Report() ? 0 : 1;
}
