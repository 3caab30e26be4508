#pragma once

#include "device/DeviceRecord.h"
#include "dialogkit/TemplateDialog.h"

#include <QIcon>
#include <QPoint>
#include <QSize>

#include <memory>
#include <vector>

class ListCtrl;
class QMenu;

// The main window: the device list, one row per record, row n showing record n.
class CTormikDlg : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 102;
    enum : int {
        IDC_ADD = 1004,
        IDC_EDIT = 1005,
        IDC_DELETE = 1006,
        IDC_ABOUT = 1007,
        IDC_DEVICES = 1012,
    };
    static constexpr unsigned IDM_ABOUTBOX = 0x0010;
    static constexpr unsigned SC_CLOSE = 0xF060;

    explicit CTormikDlg(QWidget* parent = nullptr);
    ~CTormikDlg() override;

    // Commands of the window's menu; on Linux the window manager handles the rest itself.
    void OnSysCommand(unsigned nID, long lParam);
    // Where a minimized window draws its icon, centred in the client area.
    static QPoint IconPosition(QSize client, QSize icon);

    // Appends a record and the row that shows it; before the window opens, the row is written
    // when the list is set up.
    void AppendDevice(const DeviceRecord& device);
    // The records in row order.
    const std::vector<std::unique_ptr<DeviceRecord>>& Devices() const { return m_devices; }
    // The window's own menu, offered as its context menu; null before the dialog opens.
    QMenu* GetSystemMenu() const { return m_sysMenu; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool saveAndValidate) override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnAbout();
    void OnAddDevice();
    void OnEditDevice();
    void EditDevice(int row);
    void OnDeleteDevice();
    // True when the window may close: at once with no device, else once the user agrees to lose
    // them.
    bool MayClose() const;
    void AppendRow(const DeviceRecord& device);
    void WriteRow(int row, const DeviceRecord& device);
    void ShowSystemMenu(QPoint globalPos, bool fromKeyboard);

    // Indexed by row, so Edit and Delete reach a record at once rather than by walking the list.
    // Each record is held on its own: deleting a row moves the pointers after it, not records.
    std::vector<std::unique_ptr<DeviceRecord>> m_devices;
    QIcon m_icon;
    ListCtrl* m_listCtrl = nullptr;
    QMenu* m_sysMenu = nullptr;
};
