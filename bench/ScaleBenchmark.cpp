// Scale benchmark: Add, Edit and Delete of one device in a main window holding 10 devices, one
// holding 10,000 and one holding 100,000, selecting all of its rows, opening the Device Settings
// dialog for a device with 1,000 OIDs, and the memory each device takes in the main window.
//
//   tormik_bench_scale [repetitions]
//
// Each command runs through its real button, the window painted and idle before it starts. The
// Device Settings dialog it opens is ended from inside its own loop at once; the span from its
// Show to its Hide is the dialog's own run and is taken off the command's time; "total" keeps it
// in. Figures are medians of wall time, which the targets apply to, beside the thread's CPU time.
// A command should cost the same at any size: the last table sets each figure at 100,000 devices
// against the same at 10, with a goal of at most 1.2 for Add, Edit, Delete and select-all. A
// missed target or goal makes the exit status 1.
//
// Beside each size's commands, without targets, the changes they make to the list timed on the
// list by itself and on a bare Qt table view over a model that holds nothing (Qt's floor): what
// of a command's time is the window's, the list's and the view's own; and what Qt takes itself
// for a modal dialog over the window and for repainting the window. At 10 devices every row fits
// in the list, which then has no scroll bars to paint: its repaint is the cheaper by them (a
// quarter of its instructions), not by anything that grows with the rows.

#include "BenchmarkRun.h"
#include "CTormikDlg.h"
#include "IPAddressCtrl.h"
#include "ListCtrl.h"
#include "MessageBox.h"
#include "OIDDlg.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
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

// The sizes of the main window's list and what each command may take at that size (0: no
// target, the size the others are set against).
struct Scale {
    int deviceCount;
    double commandTargetMs;
};
constexpr Scale scales[] = {{10, 0}, {10000, 1}, {100000, 5}};
// How much slower a command may be at the largest size than at the smallest.
constexpr double growthGoal = 1.2;
constexpr int oidsPerDevice = 3;
constexpr int largeOidCount = 1000;
constexpr int warmup = 2;
constexpr double openTargetMs = 5;

// The process's resident memory now.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE));
}

using BenchmarkRun::Median;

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

// Watches for a dialog of class Dialog: notes when it is shown and when it is hidden, and once
// shown runs the action from inside its loop.
template <class Dialog> class DialogWatch : public QObject {
public:
    explicit DialogWatch(std::function<void(Dialog&)> action) : m_action(std::move(action)) {
        qApp->installEventFilter(this);
    }
    ~DialogWatch() override { qApp->removeEventFilter(this); }

    bool Seen() const { return m_shown && m_hidden; }
    Stamp Run() const { return m_hiddenAt - m_shownAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<Dialog*>(watched);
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
    std::function<void(Dialog&)> m_action;
    bool m_shown = false;
    bool m_hidden = false;
    Stamp m_shownAt;
    Stamp m_hiddenAt;
};

// A figure without a target (0) is shown for comparison only.
struct Figure {
    std::string what;
    std::vector<Stamp> command;
    std::vector<double> total;
    double targetMs;

    double WallMs() const {
        std::vector<double> wall;
        for (const Stamp& stamp : command)
            wall.push_back(stamp.wallMs);
        return Median(wall);
    }
    double CpuMs() const {
        std::vector<double> cpu;
        for (const Stamp& stamp : command)
            cpu.push_back(stamp.cpuMs);
        return Median(cpu);
    }
};

// The rows of Qt's own floor under the list: a model holding nothing but its number of rows, every
// cell the same text.
class RowCountModel : public QAbstractTableModel {
public:
    explicit RowCountModel(int rows) : m_rows(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole && index.isValid() ? QStringLiteral("10.0.0.1") : QVariant();
    }
    void Append() {
        beginInsertRows({}, m_rows, m_rows);
        ++m_rows;
        endInsertRows();
    }
    // As the list rewrites a row: each of its cells in turn.
    void Rewrite(int row) {
        for (int column = 0; column < columns; ++column)
            emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    }
    void Remove(int row) {
        beginRemoveRows({}, row, row);
        --m_rows;
        endRemoveRows();
    }

private:
    static constexpr int columns = 4;
    int m_rows;
};

// The changes the commands make to the list, made on a view by itself, each until the view is
// idle again: a row appended, the middle row rewritten, the middle row deleted, all rows selected,
// and the window deactivated and activated again, as a modal dialog does while it runs.
struct ViewChanges {
    std::string name;
    QAbstractItemView& view;
    std::function<int()> rows;
    std::function<void()> append;
    std::function<void(int)> rewrite;
    std::function<void(int)> remove;
};

// What the application sends a window when its activation changes; the window hands it on to
// each of its widgets.
void SendActivation(QWidget& window, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(&window, &event);
}

std::vector<Figure> TimeChanges(const ViewChanges& changes, int repetitions, QSize size) {
    QAbstractItemView& view = changes.view;
    view.resize(size);
    view.show();
    QApplication::processEvents();
    Figure add{changes.name + ": append a row", {}, {}, 0};
    Figure edit{changes.name + ": rewrite middle row", {}, {}, 0};
    Figure remove{changes.name + ": delete middle row", {}, {}, 0};
    Figure selectAll{changes.name + ": select all rows", {}, {}, 0};
    Figure activation{changes.name + ": window deactivated, activated", {}, {}, 0};
    const auto time = [](Figure* figure, const std::function<void()>& change) {
        const Stamp start = Stamp::Now();
        change();
        QApplication::processEvents();
        if (figure)
            figure->command.push_back(Stamp::Now() - start);
    };
    const auto select = [&](int row) {
        view.setCurrentIndex(view.model()->index(row, 0));
        QApplication::processEvents();
    };
    for (int round = 0; round < warmup + repetitions; ++round) {
        const bool keep = round >= warmup;
        time(keep ? &add : nullptr, changes.append);
        select(changes.rows() / 2);
        time(keep ? &activation : nullptr, [&] {
            SendActivation(view, QEvent::WindowDeactivate);
            QApplication::processEvents();
            SendActivation(view, QEvent::WindowActivate);
        });
        time(keep ? &edit : nullptr, [&] { changes.rewrite(changes.rows() / 2); });
        time(keep ? &remove : nullptr, [&] { changes.remove(changes.rows() / 2); });
        select(0);
        time(keep ? &selectAll : nullptr, [&] { view.selectAll(); });
        view.clearSelection();
        QApplication::processEvents();
    }
    view.hide();
    return {add, edit, remove, selectAll, activation};
}

// Qt's own floor: a bare table view (no grid, no row header) over a model that holds nothing,
// without any code of the list or of the window.
std::vector<Figure> TimeViewFloor(int rows, int repetitions, QSize size) {
    RowCountModel model(rows);
    QTableView view;
    view.setModel(&model);
    view.setShowGrid(false);
    view.verticalHeader()->hide();
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    return TimeChanges({"Qt's floor", view, [&] { return model.rowCount(); },
                        [&] { model.Append(); }, [&](int row) { model.Rewrite(row); },
                        [&](int row) { model.Remove(row); }},
                       repetitions, size);
}

// The list by itself, with the main window's columns and rows, without the window's buttons,
// dialogs and device records.
std::vector<Figure> TimeListAlone(int rows, int repetitions, QSize size) {
    ListCtrl list(false);
    for (const char* heading : {"Name", "IP", "Community", "OIDs"})
        list.InsertColumn(list.model()->columnCount(), QString::fromLatin1(heading), 100);
    const auto write = [&list](int row, const DeviceRecord& device) {
        list.SetItemText(row, 0, QString::fromStdWString(device.name));
        list.SetItemText(row, 1, QString::fromStdWString(device.address));
        list.SetItemText(row, 2, QString::fromStdWString(device.community));
        list.SetItemText(row, 3, QString::number(device.oids.size()));
    };
    const auto append = [&] {
        const DeviceRecord device = MakeDevice(list.GetItemCount(), oidsPerDevice);
        write(list.InsertItem(list.GetItemCount(), QString()), device);
    };
    while (list.GetItemCount() < rows)
        append();
    return TimeChanges({"ListCtrl alone", list, [&] { return list.GetItemCount(); }, append,
                        [&](int row) { write(row, MakeDevice(row, oidsPerDevice)); },
                        [&](int row) { list.DeleteItem(row); }},
                       repetitions, size);
}

class ScaleBenchmark {
public:
    // With timeOpen, opening Device Settings for a device of 1,000 OIDs is timed too.
    ScaleBenchmark(int repetitions, Scale scale, bool timeOpen)
        : m_repetitions(repetitions), m_scale(scale), m_timeOpen(timeOpen) {}

    // Runs inside the main window's loop; false when a step did not happen as it should.
    bool Run() {
        m_list = qobject_cast<ListCtrl*>(m_window.GetDlgItem(CTormikDlg::IDC_DEVICES));
        const double residentBefore = ResidentBytes();
        for (int i = 0; i < m_scale.deviceCount; ++i)
            m_window.AppendDevice(MakeDevice(i, oidsPerDevice));
        QApplication::processEvents();
        m_bytesPerDevice = (ResidentBytes() - residentBefore) / m_scale.deviceCount;

        const double target = m_scale.commandTargetMs;
        Figure add{"Add", {}, {}, target};
        Figure editEnd{"Edit, last row", {}, {}, target};
        Figure editMiddle{"Edit, middle row", {}, {}, target};
        Figure deleteEnd{"Delete, last row", {}, {}, target};
        Figure deleteMiddle{"Delete, middle row", {}, {}, target};
        Figure open{"Open Device Settings, 1,000 OIDs", {}, {}, openTargetMs};
        // What of Add and of opening is the dialog's own: Add cancelled, so the list is left
        // as it is, and a device of no OIDs opened.
        Figure addCancelled{"Add, cancelled", {}, {}, 0};
        Figure openEmpty{"Open Device Settings, no OIDs", {}, {}, 0};
        Figure selectAll{"Select all rows", {}, {}, target};
        // What Qt takes itself for a command: a modal dialog with nothing in it, opened over the
        // window and ended at once (its own run taken off, as the commands' is), and the whole
        // window painted again.
        Figure emptyDialog{"Qt's floor: empty modal dialog", {}, {}, 0};
        Figure repaint{"Qt's floor: window repainted whole", {}, {}, 0};
        for (int round = 0; round < warmup + m_repetitions; ++round) {
            const bool keep = round >= warmup;
            if (!TimeAdd(round, keep ? &add : nullptr) ||
                !TimeEdit(Count() - 1, keep ? &editEnd : nullptr) ||
                !TimeEdit(Count() / 2, keep ? &editMiddle : nullptr) ||
                !TimeDelete(Count() - 1, keep ? &deleteEnd : nullptr) ||
                !TimeDelete(Count() / 2, keep ? &deleteMiddle : nullptr) ||
                !TimeAddCancelled(keep ? &addCancelled : nullptr) ||
                (m_timeOpen && (!TimeOpen(largeOidCount, keep ? &open : nullptr) ||
                                !TimeOpen(0, keep ? &openEmpty : nullptr))) ||
                !TimeEmptyDialog(keep ? &emptyDialog : nullptr))
                return false;
            TimeRepaint(keep ? &repaint : nullptr);
            // Back to the full list, for selecting all of it and for the next round.
            while (Count() < m_scale.deviceCount)
                m_window.AppendDevice(MakeDevice(Count(), oidsPerDevice));
            if (!TimeSelectAll(keep ? &selectAll : nullptr))
                return false;
        }
        m_figures = {add, editEnd, editMiddle, deleteEnd, deleteMiddle};
        if (m_timeOpen)
            m_figures.push_back(open);
        m_figures.push_back(selectAll);
        m_figures.push_back(addCancelled);
        if (m_timeOpen)
            m_figures.push_back(openEmpty);
        m_figures.push_back(emptyDialog);
        m_figures.push_back(repaint);
        for (const auto& time : {TimeListAlone, TimeViewFloor}) {
            for (const Figure& figure : time(m_scale.deviceCount, m_repetitions, m_list->size()))
                m_figures.push_back(figure);
        }
        return true;
    }

    // Prints every figure; true when all met their targets.
    bool Report() const {
        std::printf("%d devices of %d OIDs, medians of %d repetitions\n", m_scale.deviceCount,
                    oidsPerDevice, m_repetitions);
        // A handful of devices takes less than the pages that resident memory counts in.
        if (m_scale.deviceCount >= 10000)
            std::printf("memory per device in the main window: %.0f bytes (resident, after "
                        "filling minus before)\n",
                        m_bytesPerDevice);
        bool met = true;
        std::printf("%-46s %9s %9s %9s\n", "", "wall ms", "cpu ms", "total ms");
        for (const Figure& figure : m_figures) {
            const double command = figure.WallMs();
            char total[32] = "";
            if (!figure.total.empty())
                std::snprintf(total, sizeof total, "%.3f", Median(figure.total));
            std::printf("%-46s %9.3f %9.3f %9s", figure.what.c_str(), command, figure.CpuMs(),
                        total);
            if (figure.targetMs == 0) {
                std::printf("\n");
                continue;
            }
            const bool pass = command < figure.targetMs;
            met = met && pass;
            std::printf("  target < %2.0f ms  %s\n", figure.targetMs, pass ? "PASS" : "MISS");
        }
        return met;
    }

    const std::vector<Figure>& Figures() const { return m_figures; }
    CTormikDlg& Window() { return m_window; }

private:
    int Count() const { return m_list->GetItemCount(); }

    // Clicks a button of the main window and lets the window finish what the command left
    // queued (the list's relayout, its repaint), as the user would wait for it.
    void Click(int id) {
        qobject_cast<QPushButton*>(m_window.GetDlgItem(id))->click();
        QApplication::processEvents();
    }

    // Selects the row as a click does, then lets the window paint what that scrolled into view,
    // so that the next timed command starts on a window at rest.
    void Select(int row) {
        m_list->setCurrentIndex(m_list->model()->index(row, 0));
        QApplication::processEvents();
    }

    // Runs what opens a dialog of class Dialog, the dialog answered by action from inside its
    // loop; records the time without the dialog's run, and the whole.
    template <class Dialog>
    static bool TimeDialog(const std::function<void()>& open,
                           const std::function<void(Dialog&)>& action, Figure* figure) {
        DialogWatch<Dialog> watch(action);
        const Stamp start = Stamp::Now();
        open();
        const Stamp total = Stamp::Now() - start;
        if (!watch.Seen())
            return false;
        if (figure) {
            figure->command.push_back(total - watch.Run());
            figure->total.push_back(total.wallMs);
        }
        return true;
    }

    // Clicks button with the Device Settings dialog answered by action.
    bool TimeCommand(int button, const std::function<void(OIDDlg&)>& action, Figure* figure) {
        return TimeDialog<OIDDlg>([&] { Click(button); }, action, figure);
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
        const std::wstring name = m_window.Devices()[row]->name;
        const bool ran = TimeCommand(
            CTormikDlg::IDC_EDIT, [](OIDDlg& dialog) { dialog.SendCommand(IDOK); }, figure);
        return ran && m_window.Devices()[row]->name == name;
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
        const bool all = m_list->selectionModel()->selectedRows().size() == m_scale.deviceCount &&
                         m_list->GetSelectionMark() != -1;
        m_list->clearSelection();
        QApplication::processEvents();
        return all;
    }

    bool TimeAddCancelled(Figure* figure) {
        const int before = Count();
        const bool ran = TimeCommand(
            CTormikDlg::IDC_ADD, [](OIDDlg& dialog) { dialog.SendCommand(IDCANCEL); }, figure);
        return ran && Count() == before;
    }

    // The window's share of a dialog's time on Qt alone: a bare dialog over the window, ended from
    // inside its loop at once, its run from Show to Hide taken off.
    bool TimeEmptyDialog(Figure* figure) {
        return TimeDialog<QDialog>(
            [this] {
                {
                    QDialog dialog(&m_window);
                    dialog.exec();
                }
                QApplication::processEvents();
            },
            [](QDialog& dialog) { dialog.reject(); }, figure);
    }

    void TimeRepaint(Figure* figure) {
        const Stamp start = Stamp::Now();
        m_window.update();
        QApplication::processEvents();
        if (figure)
            figure->command.push_back(Stamp::Now() - start);
    }

    // From making the dialog until it has painted once and its loop is idle again.
    bool TimeOpen(int oidCount, Figure* figure) {
        const DeviceRecord device = MakeDevice(0, oidCount);
        Stamp took;
        int rows = 0;
        bool painted = false;
        const Stamp start = Stamp::Now();
        OIDDlg dialog;
        dialog.m_device = device;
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
        return painted && rows == oidCount;
    }

    CTormikDlg m_window;
    ListCtrl* m_list = nullptr;
    int m_repetitions;
    Scale m_scale;
    bool m_timeOpen;
    double m_bytesPerDevice = 0;
    std::vector<Figure> m_figures;
};

// The commands that must cost the same at any size of the list.
bool HasGrowthGoal(const std::string& what) {
    for (const char* command : {"Add", "Edit, ", "Delete, ", "Select all rows"}) {
        if (what.rfind(command, 0) == 0 && what != "Add, cancelled")
            return true;
    }
    return false;
}

// Every figure measured at every size, beside its own at the smallest size; true when each
// command with a goal grew by no more than it.
bool ReportGrowth(const std::map<std::string, std::vector<std::pair<double, double>>>& bySize,
                  const std::vector<std::string>& order) {
    std::printf("growth with the list: wall ms at each size, and at %d devices against %d (wall, "
                "cpu)\n",
                scales[std::size(scales) - 1].deviceCount, scales[0].deviceCount);
    std::printf("%-46s", "");
    for (const Scale& scale : scales)
        std::printf(" %9d", scale.deviceCount);
    std::printf(" %7s %7s\n", "wall", "cpu");
    bool met = true;
    for (const std::string& what : order) {
        const auto& sizes = bySize.at(what);
        if (sizes.size() != std::size(scales))
            continue;
        std::printf("%-46s", what.c_str());
        for (const auto& [wall, cpu] : sizes)
            std::printf(" %9.3f", wall);
        const double wallRatio = sizes.back().first / sizes.front().first;
        const double cpuRatio = sizes.back().second / sizes.front().second;
        std::printf(" %7.2f %7.2f", wallRatio, cpuRatio);
        if (HasGrowthGoal(what)) {
            const bool pass = wallRatio <= growthGoal;
            met = met && pass;
            std::printf("  goal <= %.1f  %s", growthGoal, pass ? "PASS" : "MISS");
        }
        std::printf("\n");
    }
    return met;
}

} // namespace

int main(int argc, char* argv[]) {
    BenchmarkRun::OffscreenWithoutDisplay();
    const int repetitions = BenchmarkRun::Repetitions(argc, argv, 11);
    QApplication application(argc, argv);
    // The window closes with its devices, which asks first: the hook says Yes.
    const MessageBoxHook closing;

    bool met = true;
    // Each figure's medians, wall and CPU, at each size in the order of scales.
    std::map<std::string, std::vector<std::pair<double, double>>> bySize;
    std::vector<std::string> order;
    for (const Scale& scale : scales) {
        ScaleBenchmark benchmark(repetitions, scale, &scale == scales);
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
        met = benchmark.Report() && met;
        for (const Figure& figure : benchmark.Figures()) {
            auto& sizes = bySize[figure.what];
            if (sizes.empty())
                order.push_back(figure.what);
            sizes.emplace_back(figure.WallMs(), figure.CpuMs());
        }
        std::fflush(stdout);
    }
    return ReportGrowth(bySize, order) && met;
}
