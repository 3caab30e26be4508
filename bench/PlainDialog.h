#pragma once

#include <QDialog>
#include <QSize>

#include <vector>

class QAbstractItemModel;
class QTableView;

// Qt's own floor for a window of the program: a dialog of the same widgets, the same classes and
// as many of each, laid out with Qt's layouts: no template, no dialog units, no fitting. Its
// table view shows the rows of the model given, as large as the list, with the list's row height
// and column widths: a larger view would show no horizontal scroll bar where the list has one.
class PlainDialog : public QDialog {
public:
    enum class Kind {
        // The main window: the device list, its buttons and the disabled Settings field.
        MainWindow,
        // Device Settings: the fields of one device, the address in four fields, the OID list.
        DeviceSettings,
    };
    struct View {
        QSize size;
        int rowHeight;
        std::vector<int> columnWidths;
    };

    PlainDialog(Kind kind, QAbstractItemModel& model, const View& view, QWidget* parent = nullptr);

    // A bare table view showing the model's rows as the view shows its own: no grid, no row
    // header, whole rows selected, the rows as high and the columns as wide.
    static void ShapeLike(QTableView& table, QAbstractItemModel& model, const View& view);
};
