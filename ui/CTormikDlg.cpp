#include "CTormikDlg.h"

#include "CAboutDlg.h"
#include "FormatCount.h"
#include "ListCtrl.h"
#include "Resources.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <iterator>

namespace {
constexpr int IDC_DEVICES = 1012;
constexpr int IDC_ABOUT = 1007;
constexpr int IDC_DELETE = 1006;
constexpr int iconSize = 32;
} // namespace

CTormikDlg::CTormikDlg(QWidget* parent)
    : TemplateDialog(IDD, parent), m_icon(Resources::LoadIcon(Resources::IDR_MAINFRAME)) {
    OnCommand(IDC_ABOUT, &CTormikDlg::OnAbout);
    OnCommand(IDC_DELETE, &CTormikDlg::OnDeleteDevice);
}

CTormikDlg::~CTormikDlg() = default;

void CTormikDlg::DoDataExchange(bool) {
    DDX_Control(IDC_DEVICES, m_listCtrl);
}

bool CTormikDlg::OnInitDialog() {
    TemplateDialog::OnInitDialog();

    if (!m_sysMenu) {
        m_sysMenu = new QMenu(this);
        const QString aboutText = Resources::LoadString(Resources::IDS_ABOUTBOX);
        if (!aboutText.isEmpty())
            connect(m_sysMenu->addAction(aboutText), &QAction::triggered, this,
                    [this] { OnSysCommand(IDM_ABOUTBOX, 0); });
    }

    setWindowIcon(m_icon);

    m_listCtrl->InsertColumn(0, QStringLiteral("Name"), 130);
    m_listCtrl->InsertColumn(1, QStringLiteral("IP"), 100);
    m_listCtrl->InsertColumn(2, QStringLiteral("Community"), 90);
    m_listCtrl->InsertColumn(3, QStringLiteral("OIDs"), 40);
    return true;
}

void CTormikDlg::OnSysCommand(unsigned nID, long) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        OnAbout();
    else if ((nID & 0xFFF0) == SC_CLOSE)
        close();
}

QPoint CTormikDlg::IconPosition(QSize client, QSize icon) {
    return QPoint((client.width() - icon.width() + 1) / 2,
                  (client.height() - icon.height() + 1) / 2);
}

void CTormikDlg::paintEvent(QPaintEvent* event) {
    if (!isMinimized()) {
        TemplateDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(IconPosition(size(), QSize(iconSize, iconSize)),
                       m_icon.pixmap(iconSize, iconSize));
}

void CTormikDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (m_sysMenu && !m_sysMenu->isEmpty())
        m_sysMenu->popup(event->globalPos());
}

void CTormikDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CTormikDlg::AppendDevice(const DeviceRecord& device) {
    WriteRow(
        m_listCtrl->InsertItem(m_listCtrl->GetItemCount(), QString::fromStdWString(device.name)),
        device);
    m_devices.push_back(device);
}

void CTormikDlg::WriteRow(int row, const DeviceRecord& device) {
    m_listCtrl->SetItemText(row, 0, QString::fromStdWString(device.name));
    m_listCtrl->SetItemText(row, 1, QString::fromStdWString(device.address));
    m_listCtrl->SetItemText(row, 2, QString::fromStdWString(device.community));
    m_listCtrl->SetItemText(row, 3, QString::fromStdWString(FormatCount(int(device.oids.size()))));
}

void CTormikDlg::OnDeleteDevice() {
    const int mark = m_listCtrl->GetSelectionMark();
    // The record goes with its row, so row n keeps showing record n.
    if (mark == -1 || !m_listCtrl->DeleteItem(mark))
        return;
    m_devices.erase(std::next(m_devices.begin(), mark));
}
