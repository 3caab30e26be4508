// Scale benchmark: Add, Edit and Delete of one device in a main window holding 10 devices, one
// holding 10,000 and one holding 100,000, and selecting all of its rows; opening the Device
// Settings dialog for a device of 1,000 and of 10,000 OIDs; the main window and Device Settings
// laid out again on a change of the application's font or style, with lists of 1,000, 10,000
// and 100,000 rows; and the memory each device takes in the main window.
//
//   tormik_bench_scale [repetitions]
//
// Each command runs through its real button, the window painted and idle before it starts, and
// is timed until no event is left waiting: its layouts and repaints count with it. The Device
// Settings dialog it opens is ended from inside its own loop at once; the span from its Show to
// its Hide is the dialog's own run and is taken off the command's time; "total" keeps it in.
// Figures are medians of wall time, which the targets apply to, beside the thread's CPU time.
// A shared machine's speed drifts over a run by more than the targets allow, so the repetitions
// are spread over passes through every size, each pass timing the commands and their floors
// anew, and a figure's median is taken over the samples of all passes.
//
// The targets are ratios to Qt's own floor for the same work, measured in the same run:
// - Add and Edit against a dialog of Device Settings' widgets (the same classes, as many of each)
//   laid out with Qt's layouts, opened modally over the window and closed, and the window then
//   repainted whole; Delete against a bare Qt table view, as large as the list and showing the
//   same texts from a plain model that keeps them, deleting the same row. Each at most 1.2
//   times its floor at every size, and growing from 10 devices to 100,000 by at most 1.2, or,
//   where Qt's floor grows more, by at most 1.1 times the floor's growth; select-all grows by
//   the same rule against the bare view's select-all, and stays under 1 ms at 10,000 devices and
//   5 ms at 100,000.
// - Device Settings of 10,000 OIDs opens in at most 1.3 times a plain Qt dialog of its widgets
//   whose view shows the same 10,000 OIDs, grows from 1,000 OIDs by no more than that dialog
//   does, and opens with 1,000 OIDs in under 5 ms.
// - Each window's relayout on a font or style change takes at most 1.5 times that of the plain
//   Qt dialog of its widgets and rows, and grows by at most 1.2 from 1,000 rows to 100,000.
// A missed target makes the exit status 1.
//
// Beside them, without targets: the changes the commands make to the list, timed on the list by
// itself and on the bare view; what Qt takes for an empty modal dialog over the window and for
// repainting the whole window; and the window's deactivation and activation that every dialog
// causes.

#include "bench/BenchmarkRun.h"
#include "bench/PlainDialog.h"
#include "bench/TextTableModel.h"
#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "ui/CTormikDlg.h"
#include "ui/OIDDlg.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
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
#include <optional>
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

// The sizes of the main window's list that the commands run at, the first the one the others
// are set against.
constexpr int deviceCounts[] = {10, 10000, 100000};
// The sizes of the lists that are laid out again on a font or style change.
constexpr int relayoutRowCounts[] = {1000, 10000, 100000};
constexpr int oidsPerDevice = 3;
constexpr int openOidCounts[] = {1000, 10000};
constexpr int warmup = 2;
constexpr int passes = 8;

// How much slower than Qt's floor a command may be, and how much more it may grow with the list
// than 1.2 or than its floor, where the floor grows more.
constexpr double commandRatio = 1.2;
constexpr double growthGoal = 1.2;
constexpr double floorGrowthRatio = 1.1;
constexpr double openRatio = 1.3;
constexpr double openTargetMs = 5;
constexpr double relayoutRatio = 1.5;
// Selecting all rows has no floor that does its work (Qt's own view walks every row), so its
// targets stay in milliseconds, at 10,000 and at 100,000 devices.
constexpr double selectAllTargetMs[] = {0, 1, 5};

// The process's resident memory now.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE));
}

using BenchmarkRun::Median;

// Handles events until none is left waiting: what a change set going (layouts, repaints, timers
// of no delay) is counted with it. Bounded, so that a widget that keeps asking for work cannot
// hold the run.
void Settle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++pass) {
    }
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

// The texts the main window's list shows for a device, a cell each: name, address, community
// and the number of OIDs.
constexpr int deviceColumns = 4;
QStringList DeviceRow(const DeviceRecord& device) {
    return {QString::fromStdWString(device.name), QString::fromStdWString(device.address),
            QString::fromStdWString(device.community), QString::number(device.oids.size())};
}

// The rows of the first count devices, as a plain Qt program keeps them for its view.
QList<QStringList> DeviceRows(int count) {
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(DeviceRow(MakeDevice(i, oidsPerDevice)));
    return rows;
}

// The names of opening Device Settings for a device of that many OIDs, and of its floor.
std::string OpenFigure(int oids) {
    return "Open Device Settings, " + std::to_string(oids) + " OIDs";
}
std::string OpenFloorFigure(int oids) {
    return "Qt's floor: plain Device Settings, " + std::to_string(oids) + " rows";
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

// Runs exec, which shows dialog modally, and once the dialog has painted and its loop is idle
// again, closes it with close; returns the time from start until then, or nothing where the
// dialog never painted.
std::optional<Stamp> TimeUntilPainted(QWidget& dialog, Stamp start,
                                      const std::function<void()>& exec,
                                      const std::function<void()>& close) {
    struct PaintWatch : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && onPaint)
                std::exchange(onPaint, nullptr)();
            return false;
        }
    } paintWatch;
    std::optional<Stamp> took;
    paintWatch.onPaint = [&] {
        QTimer::singleShot(0, &dialog, [&] {
            took = Stamp::Now() - start;
            close();
        });
    };
    dialog.installEventFilter(&paintWatch);
    exec();
    return took;
}

struct Figure {
    std::string what;
    std::vector<Stamp> command;
    std::vector<double> total;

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

void PrintFigures(const std::vector<Figure>& figures) {
    std::printf("%-58s %9s %9s %9s\n", "", "wall ms", "cpu ms", "total ms");
    for (const Figure& figure : figures) {
        char total[32] = "";
        if (!figure.total.empty())
            std::snprintf(total, sizeof total, "%.3f", Median(figure.total));
        std::printf("%-58s %9.3f %9.3f %9s\n", figure.what.c_str(), figure.WallMs(), figure.CpuMs(),
                    total);
    }
}

// The samples of a pass added to those of the passes before it.
void Pool(std::vector<Figure>& pooled, const std::vector<Figure>& pass) {
    if (pooled.empty()) {
        pooled = pass;
        return;
    }
    for (std::size_t i = 0; i < pass.size(); ++i) {
        Figure& figure = pooled.at(i);
        figure.command.insert(figure.command.end(), pass[i].command.begin(), pass[i].command.end());
        figure.total.insert(figure.total.end(), pass[i].total.begin(), pass[i].total.end());
    }
}

const Figure& Find(const std::vector<Figure>& figures, const std::string& what) {
    const auto found = std::find_if(figures.begin(), figures.end(),
                                    [&](const Figure& figure) { return figure.what == what; });
    if (found == figures.end()) {
        std::fprintf(stderr, "no figure \"%s\"\n", what.c_str());
        std::exit(2);
    }
    return *found;
}

bool PrintVerdict(bool pass) {
    std::printf("  %s\n", pass ? "PASS" : "MISS");
    return pass;
}

// A figure's median against its floor's; true when at most limit times it.
bool CheckRatio(const std::string& what, const Figure& figure, const Figure& floor, double limit) {
    const double ratio = figure.WallMs() / floor.WallMs();
    std::printf("  %s: %.2f x %s, target <= %.1f", what.c_str(), ratio, floor.what.c_str(), limit);
    return PrintVerdict(ratio <= limit);
}

bool CheckBelow(const Figure& figure, double limitMs) {
    std::printf("  %s: %.3f ms, target < %.0f ms", figure.what.c_str(), figure.WallMs(), limitMs);
    return PrintVerdict(figure.WallMs() < limitMs);
}

// The medians of the figures at each size, in the order they were first measured.
class FiguresBySize {
public:
    void Add(const std::vector<Figure>& figures) {
        for (const Figure& figure : figures) {
            auto& sizes = m_bySize[figure.what];
            if (sizes.empty())
                m_order.push_back(figure.what);
            sizes.push_back(figure);
        }
    }

    // Each figure at every size, and its growth from the first size to the last (wall, cpu).
    void Print(const char* title, const int* sizes, std::size_t count) const {
        std::printf("%s: wall ms at each size, and at the last against the first (wall, cpu)\n",
                    title);
        std::printf("%-58s", "");
        for (std::size_t i = 0; i < count; ++i)
            std::printf(" %9d", sizes[i]);
        std::printf(" %7s %7s\n", "wall", "cpu");
        for (const std::string& what : m_order) {
            const std::vector<Figure>& figures = m_bySize.at(what);
            if (figures.size() != count)
                continue;
            std::printf("%-58s", what.c_str());
            for (const Figure& figure : figures)
                std::printf(" %9.3f", figure.WallMs());
            std::printf(" %7.2f %7.2f\n", Growth(what),
                        figures.back().CpuMs() / figures.front().CpuMs());
        }
    }

    double Growth(const std::string& what) const {
        const std::vector<Figure>& figures = m_bySize.at(what);
        return figures.back().WallMs() / figures.front().WallMs();
    }
    const Figure& At(const std::string& what, std::size_t size) const {
        return m_bySize.at(what).at(size);
    }

    // A figure's growth against limit; with a floor, against the larger of limit and floorRatio
    // times the floor's growth.
    bool CheckGrowth(const std::string& what, double limit, const std::string& floor = {},
                     double floorRatio = 0) const {
        const double growth = Growth(what);
        double goal = limit;
        std::printf("  %s grows %.2f", what.c_str(), growth);
        if (!floor.empty()) {
            goal = std::max(limit, floorRatio * Growth(floor));
            std::printf(", %s %.2f", floor.c_str(), Growth(floor));
        }
        std::printf(", goal <= %.2f", goal);
        return PrintVerdict(growth <= goal);
    }

private:
    std::map<std::string, std::vector<Figure>> m_bySize;
    std::vector<std::string> m_order;
};

// A window manager gives the window back its activation once its dialog closes; Qt's offscreen
// platform does not.
void ReturnActivation(QWidget& window) {
    window.activateWindow();
    Settle();
}

// Repaints all of window until it is idle again. A window's own update leaves out the rows of its
// list: the viewports of a view and of its header are not repainted with their parent.
void RepaintWhole(QWidget& window) {
    window.update();
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        view->viewport()->update();
    Settle();
}

// What the changes the commands make to the list are made on: a view with its rows.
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

// The changes the commands make to the list, made on a view by itself, each until the view is
// idle again: a row appended, the middle row rewritten, the last and the middle row deleted, all
// rows selected, and the window deactivated and activated again, as a modal dialog does while it
// runs. A round at a time, between the rounds of the commands, so that the machine's drift
// reaches a command and its floor alike; the view is shown for its round only.
class ViewRounds {
public:
    ViewRounds(ViewChanges changes, QSize size)
        : m_changes(std::move(changes)),
          m_size(size), m_figures{{m_changes.name + ": append a row", {}, {}},
                                  {m_changes.name + ": rewrite middle row", {}, {}},
                                  {m_changes.name + ": delete last row", {}, {}},
                                  {m_changes.name + ": delete middle row", {}, {}},
                                  {m_changes.name + ": select all rows", {}, {}},
                                  {m_changes.name + ": window deactivated, activated", {}, {}}} {}

    // Each change at the number of rows its command meets (a row appended, the middle row
    // rewritten, the last row deleted, then the middle one), and a row appended untimed to end
    // the round at the rows it began with: at 10 devices a row more or less shows or hides the
    // list's scroll bars.
    void Round(bool keep) {
        QAbstractItemView& view = m_changes.view;
        view.resize(m_size);
        view.show();
        Settle();
        const auto time = [keep, this](Change change, const std::function<void()>& run) {
            const Stamp start = Stamp::Now();
            run();
            Settle();
            if (keep)
                m_figures[change].command.push_back(Stamp::Now() - start);
        };
        const auto select = [&](int row) {
            view.setCurrentIndex(view.model()->index(row, 0));
            Settle();
        };
        time(Append, m_changes.append);
        select(m_changes.rows() / 2);
        time(Activation, [&] {
            SendActivation(view, QEvent::WindowDeactivate);
            Settle();
            SendActivation(view, QEvent::WindowActivate);
        });
        time(Rewrite, [&] { m_changes.rewrite(m_changes.rows() / 2); });
        select(m_changes.rows() - 1);
        time(RemoveLast, [&] { m_changes.remove(m_changes.rows() - 1); });
        select(m_changes.rows() / 2);
        time(RemoveMiddle, [&] { m_changes.remove(m_changes.rows() / 2); });
        m_changes.append();
        Settle();
        select(0);
        time(SelectAll, [&] { view.selectAll(); });
        view.clearSelection();
        view.hide();
        Settle();
    }

    const std::vector<Figure>& Figures() const { return m_figures; }

private:
    enum Change { Append, Rewrite, RemoveLast, RemoveMiddle, SelectAll, Activation };

    ViewChanges m_changes;
    QSize m_size;
    std::vector<Figure> m_figures;
};

// How the main window's list shows its rows, which Qt's floor copies.
PlainDialog::View LookOf(const ListCtrl& list) {
    PlainDialog::View look{list.size(), list.verticalHeader()->defaultSectionSize(), {}};
    for (int column = 0; column < list.model()->columnCount(); ++column)
        look.columnWidths.push_back(list.columnWidth(column));
    return look;
}

// Qt's own floor: a bare table view (no grid, no row header) over a plain model of the rows'
// texts, its rows as high and its columns as wide as the list's and showing the same texts,
// without any code of the list or of the window.
class ViewFloor {
public:
    ViewFloor(int rows, QSize size, const PlainDialog::View& look)
        : m_model(deviceColumns, DeviceRows(rows)),
          m_rounds({"Qt's floor", m_view, [this] { return m_model.rowCount(); },
                    [this] { m_model.Append(Row(m_model.rowCount())); },
                    [this](int row) { m_model.Rewrite(row, Row(row)); },
                    [this](int row) { m_model.Remove(row); }},
                   size) {
        PlainDialog::ShapeLike(m_view, m_model, look);
    }

    ViewRounds& Rounds() { return m_rounds; }

private:
    static QStringList Row(int row) { return DeviceRow(MakeDevice(row, oidsPerDevice)); }

    TextTableModel m_model;
    QTableView m_view;
    ViewRounds m_rounds;
};

// The list by itself, with the main window's columns, as wide, and rows, without the window's
// buttons, dialogs and device records.
class ListAlone {
public:
    ListAlone(int rows, QSize size, const PlainDialog::View& look)
        : m_list(false),
          m_rounds({"ListCtrl alone", m_list, [this] { return m_list.GetItemCount(); },
                    [this] { Append(); }, [this](int row) { Write(row); },
                    [this](int row) { m_list.DeleteItem(row); }},
                   size) {
        for (const char* heading : {"Name", "IP", "Community", "OIDs"})
            m_list.InsertColumn(m_list.model()->columnCount(), QString::fromLatin1(heading), 100);
        for (int column = 0; column < int(look.columnWidths.size()); ++column)
            m_list.setColumnWidth(column, look.columnWidths[std::size_t(column)]);
        while (m_list.GetItemCount() < rows)
            Append();
    }

    ViewRounds& Rounds() { return m_rounds; }

private:
    void Write(int row) {
        const QStringList texts = DeviceRow(MakeDevice(row, oidsPerDevice));
        for (int column = 0; column < int(texts.size()); ++column)
            m_list.SetItemText(row, column, texts[column]);
    }
    void Append() { Write(m_list.InsertItem(m_list.GetItemCount(), QString())); }

    ListCtrl m_list;
    ViewRounds m_rounds;
};

// A window as Qt's floor copies it: its size, and how its list shows its rows.
struct WindowLook {
    QSize size;
    PlainDialog::View view;
};

WindowLook LookOfWindow(const TemplateDialog& window, int listId) {
    return {window.size(), LookOf(*qobject_cast<ListCtrl*>(window.GetDlgItem(listId)))};
}

// The texts of a device's OIDs as a plain Qt program keeps them for its view.
QList<QStringList> OidRows(const DeviceRecord& device) {
    QList<QStringList> rows;
    rows.reserve(qsizetype(device.oids.size()));
    for (const OIDItem& item : device.oids)
        rows.append({QString::fromStdWString(item.name), QString::fromStdWString(item.oid)});
    return rows;
}

const std::string addFloor = "Qt's floor: plain Device Settings modal, window repainted";

class ScaleBenchmark {
public:
    // With timeOpen, opening Device Settings for devices of many OIDs is timed too.
    ScaleBenchmark(int repetitions, int devices, bool timeOpen)
        : m_repetitions(repetitions), m_deviceCount(devices), m_timeOpen(timeOpen) {}

    // Runs inside the main window's loop; false when a step did not happen as it should.
    bool Run() {
        m_list = qobject_cast<ListCtrl*>(m_window.GetDlgItem(CTormikDlg::IDC_DEVICES));
        const double residentBefore = ResidentBytes();
        for (int i = 0; i < m_deviceCount; ++i)
            m_window.AppendDevice(MakeDevice(i, oidsPerDevice));
        Settle();
        m_bytesPerDevice = (ResidentBytes() - residentBefore) / m_deviceCount;

        Figure add{"Add", {}, {}};
        Figure editEnd{"Edit, last row", {}, {}};
        Figure editMiddle{"Edit, middle row", {}, {}};
        Figure deleteEnd{"Delete, last row", {}, {}};
        Figure deleteMiddle{"Delete, middle row", {}, {}};
        std::vector<Figure> open;
        std::vector<Figure> openFloor;
        for (const int oids : openOidCounts) {
            open.push_back({OpenFigure(oids), {}, {}});
            openFloor.push_back({OpenFloorFigure(oids), {}, {}});
        }
        // What of Add and of opening is the dialog's own: Add cancelled, so the list is left
        // as it is, and a device of no OIDs opened.
        Figure addCancelled{"Add, cancelled", {}, {}};
        Figure openEmpty{"Open Device Settings, no OIDs", {}, {}};
        Figure selectAll{"Select all rows", {}, {}};
        // What Qt takes itself for a command: a dialog of Device Settings' widgets, opened over
        // the window and ended at once (its own run taken off, as the commands' is), and the
        // window repainted whole; and the two parts by themselves, the dialog with nothing in it.
        Figure plainSettings{addFloor, {}, {}};
        Figure emptyDialog{"Qt's floor: empty modal dialog", {}, {}};
        Figure repaint{"Qt's floor: window repainted whole", {}, {}};
        ListAlone alone(m_deviceCount, m_list->size(), LookOf(*m_list));
        ViewFloor viewFloor(m_deviceCount, m_list->size(), LookOf(*m_list));
        for (int round = 0; round < warmup + m_repetitions; ++round) {
            const bool keep = round >= warmup;
            // Qt's floor is taken on the window as Add leaves it and Edit finds it: a row more,
            // which at 10 devices brings the list its scroll bars.
            if (!TimeAdd(round, keep ? &add : nullptr) ||
                !TimePlainSettings(keep ? &plainSettings : nullptr) ||
                !TimeEmptyDialog(keep ? &emptyDialog : nullptr))
                return false;
            TimeRepaint(keep ? &repaint : nullptr);
            if (!TimeEdit(Count() - 1, keep ? &editEnd : nullptr) ||
                !TimeEdit(Count() / 2, keep ? &editMiddle : nullptr) ||
                !TimeDelete(Count() - 1, keep ? &deleteEnd : nullptr) ||
                !TimeDelete(Count() / 2, keep ? &deleteMiddle : nullptr) ||
                !TimeAddCancelled(keep ? &addCancelled : nullptr))
                return false;
            if (m_timeOpen) {
                for (std::size_t i = 0; i < open.size(); ++i) {
                    if (!TimeOpen(openOidCounts[i], keep ? &open[i] : nullptr) ||
                        !TimePlainOpen(openOidCounts[i], keep ? &openFloor[i] : nullptr))
                        return false;
                }
                if (!TimeOpen(0, keep ? &openEmpty : nullptr))
                    return false;
            }
            // Back to the full list, for selecting all of it and for the next round.
            while (Count() < m_deviceCount)
                m_window.AppendDevice(MakeDevice(Count(), oidsPerDevice));
            if (!TimeSelectAll(keep ? &selectAll : nullptr))
                return false;
            alone.Rounds().Round(keep);
            viewFloor.Rounds().Round(keep);
            ReturnActivation(m_window);
        }
        m_figures = {add, editEnd, editMiddle, deleteEnd, deleteMiddle, selectAll, addCancelled};
        if (m_timeOpen) {
            for (std::size_t i = 0; i < open.size(); ++i) {
                m_figures.push_back(open[i]);
                m_figures.push_back(openFloor[i]);
            }
            m_figures.push_back(openEmpty);
        }
        m_figures.push_back(plainSettings);
        m_figures.push_back(emptyDialog);
        m_figures.push_back(repaint);
        for (const ViewRounds* rounds : {&alone.Rounds(), &viewFloor.Rounds()})
            m_figures.insert(m_figures.end(), rounds->Figures().begin(), rounds->Figures().end());
        return true;
    }

    const std::vector<Figure>& Figures() const { return m_figures; }
    double BytesPerDevice() const { return m_bytesPerDevice; }
    CTormikDlg& Window() { return m_window; }

private:
    int Count() const { return m_list->GetItemCount(); }

    // Clicks a button of the main window and lets the window finish what the command left
    // queued (the list's relayout, its repaint), as the user would wait for it.
    void Click(int id) {
        qobject_cast<QPushButton*>(m_window.GetDlgItem(id))->click();
        Settle();
    }

    // Selects the row as a click does, then lets the window paint what that scrolled into view,
    // so that the next timed command starts on a window at rest.
    void Select(int row) {
        m_list->setCurrentIndex(m_list->model()->index(row, 0));
        Settle();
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
            [this, &name](OIDDlg& dialog) {
                m_settingsLook = LookOfWindow(dialog, OIDDlg::IDC_OIDS);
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
        // The rows just appended are laid out first; that is not the selection's work.
        Select(0);
        const Stamp start = Stamp::Now();
        m_list->selectAll();
        Settle();
        const Stamp took = Stamp::Now() - start;
        if (figure)
            figure->command.push_back(took);
        const bool all = m_list->selectionModel()->selectedRows().size() == m_deviceCount &&
                         m_list->GetSelectionMark() != -1;
        m_list->clearSelection();
        Settle();
        return all;
    }

    bool TimeAddCancelled(Figure* figure) {
        const int before = Count();
        const bool ran = TimeCommand(
            CTormikDlg::IDC_ADD, [](OIDDlg& dialog) { dialog.SendCommand(IDCANCEL); }, figure);
        return ran && Count() == before;
    }

    // Add's and Edit's share on Qt alone: a dialog of Device Settings' widgets and size over the
    // window, ended from inside its loop at once, its run from Show to Hide taken off, and the
    // window painted again.
    bool TimePlainSettings(Figure* figure) {
        return TimeDialog<QDialog>(
            [this] {
                {
                    TextTableModel model(2, {});
                    PlainDialog dialog(PlainDialog::Kind::DeviceSettings, model,
                                       m_settingsLook.view, &m_window);
                    dialog.resize(m_settingsLook.size);
                    dialog.exec();
                }
                ReturnActivation(m_window);
                RepaintWhole(m_window);
            },
            [](QDialog& dialog) { dialog.accept(); }, figure);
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
                ReturnActivation(m_window);
            },
            [](QDialog& dialog) { dialog.reject(); }, figure);
    }

    void TimeRepaint(Figure* figure) {
        const Stamp start = Stamp::Now();
        RepaintWhole(m_window);
        if (figure)
            figure->command.push_back(Stamp::Now() - start);
    }

    // From making the dialog until it has painted once and its loop is idle again. The record is
    // handed over whole, so that the dialog's own work is timed, not a copy of the caller's.
    bool TimeOpen(int oidCount, Figure* figure) {
        DeviceRecord device = MakeDevice(0, oidCount);
        int rows = 0;
        const Stamp start = Stamp::Now();
        OIDDlg dialog;
        dialog.m_device = std::move(device);
        const std::optional<Stamp> took = TimeUntilPainted(
            dialog, start, [&] { dialog.DoModal(); },
            [&] {
                rows = qobject_cast<ListCtrl*>(dialog.GetDlgItem(OIDDlg::IDC_OIDS))->GetItemCount();
                dialog.SendCommand(IDCANCEL);
            });
        if (figure && took)
            figure->command.push_back(*took);
        return took && rows == oidCount;
    }

    // The same on Qt alone: the OIDs' texts put into a model, and a dialog of Device Settings'
    // widgets and size with a view of them.
    bool TimePlainOpen(int oidCount, Figure* figure) {
        const DeviceRecord device = MakeDevice(0, oidCount);
        const Stamp start = Stamp::Now();
        TextTableModel model(2, OidRows(device));
        PlainDialog dialog(PlainDialog::Kind::DeviceSettings, model, m_settingsLook.view,
                           &m_window);
        dialog.resize(m_settingsLook.size);
        const std::optional<Stamp> took = TimeUntilPainted(
            dialog, start, [&] { dialog.exec(); }, [&] { dialog.reject(); });
        if (figure && took)
            figure->command.push_back(*took);
        return took && model.rowCount() == oidCount;
    }

    CTormikDlg m_window;
    ListCtrl* m_list = nullptr;
    int m_repetitions;
    int m_deviceCount;
    bool m_timeOpen;
    // Device Settings as the last Add showed it, which Qt's floor copies.
    WindowLook m_settingsLook;
    double m_bytesPerDevice = 0;
    std::vector<Figure> m_figures;
};

// The figures of the commands at one size, pooled over the passes.
struct CommandFigures {
    int devices = 0;
    bool timedOpen = false;
    double bytesPerDevice = 0;
    std::vector<Figure> figures;

    // Prints every figure and the targets at this size; true when all were met.
    bool Report(std::size_t size, int repetitions) const {
        std::printf("%d devices of %d OIDs, medians of %d repetitions\n", devices, oidsPerDevice,
                    repetitions);
        // A handful of devices takes less than the pages that resident memory counts in.
        if (devices >= 10000)
            std::printf("memory per device in the main window: %.0f bytes (resident, after "
                        "filling minus before)\n",
                        bytesPerDevice);
        PrintFigures(figures);
        std::printf("targets at %d devices\n", devices);
        const Figure& floor = Find(figures, addFloor);
        bool met = true;
        for (const char* command : {"Add", "Edit, last row", "Edit, middle row"})
            met = CheckRatio(command, Find(figures, command), floor, commandRatio) && met;
        for (const char* row : {"last row", "middle row"}) {
            const std::string command = std::string("Delete, ") + row;
            met =
                CheckRatio(command, Find(figures, command),
                           Find(figures, std::string("Qt's floor: delete ") + row), commandRatio) &&
                met;
        }
        if (selectAllTargetMs[size] > 0)
            met = CheckBelow(Find(figures, "Select all rows"), selectAllTargetMs[size]) && met;
        if (timedOpen) {
            const int fewest = openOidCounts[0];
            const int most = openOidCounts[std::size(openOidCounts) - 1];
            met = CheckBelow(Find(figures, OpenFigure(fewest)), openTargetMs) && met;
            met = CheckRatio(OpenFigure(most), Find(figures, OpenFigure(most)),
                             Find(figures, OpenFloorFigure(most)), openRatio) &&
                  met;
            met = CheckOpenGrowth() && met;
        }
        return met;
    }

    // Opening grows from the fewest OIDs to the most by no more than Qt's floor does.
    bool CheckOpenGrowth() const {
        const int fewest = openOidCounts[0];
        const int most = openOidCounts[std::size(openOidCounts) - 1];
        const auto growth = [this, fewest, most](std::string (*name)(int)) {
            return Find(figures, name(most)).WallMs() / Find(figures, name(fewest)).WallMs();
        };
        const double open = growth(OpenFigure);
        const double floor = growth(OpenFloorFigure);
        std::printf("  Open Device Settings grows %.2f from %d OIDs to %d, Qt's floor %.2f, "
                    "goal <= %.2f",
                    open, fewest, most, floor, floor);
        return PrintVerdict(open <= floor);
    }
};

// A window laid out again on changes of the application's font (back and forth between the
// desktop's and one two points larger) and of its style (between the desktop's and Qt's Windows
// style), each until the window is idle again; the window shown and at rest before each.
class Relayout {
public:
    explicit Relayout(int repetitions)
        : m_repetitions(repetitions), m_font(QApplication::font()),
          m_style(QApplication::style()->name()) {}

    // Runs inside the window's loop, which run opens.
    std::vector<Figure> Time(const std::string& name, QWidget& window,
                             const std::function<void()>& run) {
        Figure font{name + ", font changed", {}, {}};
        Figure style{name + ", style changed", {}, {}};
        QTimer::singleShot(0, &window, [&] {
            Settle();
            QFont larger = m_font;
            if (larger.pointSizeF() > 0) {
                larger.setPointSizeF(larger.pointSizeF() + 2);
            } else {
                larger.setPixelSize(larger.pixelSize() + 2);
            }
            for (int round = 0; round < warmup + m_repetitions; ++round) {
                const bool keep = round >= warmup;
                TimeChange(keep ? &font : nullptr, [&] { QApplication::setFont(larger); });
                TimeChange(keep ? &font : nullptr, [&] { QApplication::setFont(m_font); });
                TimeChange(keep ? &style : nullptr,
                           [] { QApplication::setStyle(QStringLiteral("Windows")); });
                TimeChange(keep ? &style : nullptr, [&] { QApplication::setStyle(m_style); });
            }
            window.close();
        });
        run();
        return {font, style};
    }

private:
    static void TimeChange(Figure* figure, const std::function<void()>& change) {
        const Stamp start = Stamp::Now();
        change();
        Settle();
        if (figure)
            figure->command.push_back(Stamp::Now() - start);
    }

    int m_repetitions;
    QFont m_font;
    QString m_style;
};

// The main window of rows devices and Device Settings of rows OIDs laid out again, each beside
// the plain Qt dialog of its widgets, rows and size; one window at a time, since a change of the
// application's font or style reaches every window.
std::vector<Figure> TimeRelayout(int repetitions, int rows) {
    Relayout relayout(repetitions);
    std::vector<Figure> figures;
    const auto keep = [&](const std::vector<Figure>& timed) {
        figures.insert(figures.end(), timed.begin(), timed.end());
    };
    WindowLook look;
    {
        CTormikDlg window;
        for (int i = 0; i < rows; ++i)
            window.AppendDevice(MakeDevice(i, oidsPerDevice));
        keep(relayout.Time("Main window", window, [&] { window.DoModal(); }));
        // As the window opened: the font and style are the desktop's again.
        look = LookOfWindow(window, CTormikDlg::IDC_DEVICES);
    }
    {
        TextTableModel model(deviceColumns, DeviceRows(rows));
        PlainDialog plain(PlainDialog::Kind::MainWindow, model, look.view);
        plain.resize(look.size);
        keep(relayout.Time("Qt's floor: plain main window", plain, [&] { plain.exec(); }));
    }
    {
        OIDDlg dialog;
        dialog.m_device = MakeDevice(0, rows);
        keep(relayout.Time("Device Settings", dialog, [&] { dialog.DoModal(); }));
        look = LookOfWindow(dialog, OIDDlg::IDC_OIDS);
    }
    {
        TextTableModel model(2, OidRows(MakeDevice(0, rows)));
        PlainDialog plain(PlainDialog::Kind::DeviceSettings, model, look.view);
        plain.resize(look.size);
        keep(relayout.Time("Qt's floor: plain Device Settings", plain, [&] { plain.exec(); }));
    }
    return figures;
}

QtMessageHandler defaultMessageHandler = nullptr;

// Qt's offscreen platform warns each time a window of a fixed size is laid out again, which the
// windows are at every change of font; the warnings would bury the figures.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    defaultMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    BenchmarkRun::OffscreenWithoutDisplay();
    const int repetitions = BenchmarkRun::Repetitions(argc, argv, 32);
    QApplication application(argc, argv);
    defaultMessageHandler = qInstallMessageHandler(QuietOffscreenWarnings);
    // The window closes with its devices, which asks first: the hook says Yes.
    const MessageBoxHook closing;

    // Each pass times every size with its share of the repetitions.
    const int perPass = (repetitions + passes - 1) / passes;
    std::vector<CommandFigures> bySize(std::size(deviceCounts));
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t size = 0; size < std::size(deviceCounts); ++size) {
            ScaleBenchmark benchmark(perPass, deviceCounts[size], size == 0);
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
            CommandFigures& pooled = bySize[size];
            pooled.devices = deviceCounts[size];
            pooled.timedOpen = size == 0;
            // Later passes fill pages that the windows before them freed.
            if (pass == 0)
                pooled.bytesPerDevice = benchmark.BytesPerDevice();
            Pool(pooled.figures, benchmark.Figures());
        }
    }
    bool met = true;
    FiguresBySize commands;
    for (std::size_t size = 0; size < std::size(deviceCounts); ++size) {
        met = bySize[size].Report(size, perPass * passes) && met;
        commands.Add(bySize[size].figures);
    }
    std::fflush(stdout);
    commands.Print("growth with the list", deviceCounts, std::size(deviceCounts));
    std::printf("targets from %d devices to %d\n", deviceCounts[0],
                deviceCounts[std::size(deviceCounts) - 1]);
    for (const char* command : {"Add", "Edit, last row", "Edit, middle row"})
        met = commands.CheckGrowth(command, growthGoal, addFloor, floorGrowthRatio) && met;
    for (const char* row : {"last row", "middle row"}) {
        met = commands.CheckGrowth(std::string("Delete, ") + row, growthGoal,
                                   std::string("Qt's floor: delete ") + row, floorGrowthRatio) &&
              met;
    }
    met = commands.CheckGrowth("Select all rows", growthGoal, "Qt's floor: select all rows",
                               floorGrowthRatio) &&
          met;
    std::fflush(stdout);

    std::vector<std::vector<Figure>> relayoutBySize(std::size(relayoutRowCounts));
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t size = 0; size < std::size(relayoutRowCounts); ++size)
            Pool(relayoutBySize[size], TimeRelayout(perPass, relayoutRowCounts[size]));
    }
    FiguresBySize relayout;
    for (const std::vector<Figure>& figures : relayoutBySize)
        relayout.Add(figures);
    relayout.Print("relayout on a change of font or style, rows in the window's list",
                   relayoutRowCounts, std::size(relayoutRowCounts));
    std::printf("targets from %d rows to %d\n", relayoutRowCounts[0],
                relayoutRowCounts[std::size(relayoutRowCounts) - 1]);
    const std::pair<const char*, const char*> windows[] = {
        {"Main window", "Qt's floor: plain main window"},
        {"Device Settings", "Qt's floor: plain Device Settings"}};
    for (const auto& [window, plain] : windows) {
        for (const char* change : {", font changed", ", style changed"}) {
            const std::string what = window + std::string(change);
            const std::string floor = plain + std::string(change);
            for (std::size_t size = 0; size < std::size(relayoutRowCounts); ++size) {
                met =
                    CheckRatio(what + " at " + std::to_string(relayoutRowCounts[size]) + " rows",
                               relayout.At(what, size), relayout.At(floor, size), relayoutRatio) &&
                    met;
            }
            met = relayout.CheckGrowth(what, growthGoal) && met;
        }
    }
    return met ? 0 : 1;
}
