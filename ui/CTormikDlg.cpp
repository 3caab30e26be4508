#include "ui/CTormikDlg.h"

#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "ui/CAboutDlg.h"
#include "ui/FormatCount.h"
#include "ui/OIDDlg.h"
#include "ui/Resources.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace {
constexpr int IconSize = 32;
} // namespace

CTormikDlg::CTormikDlg(QWidget* parent)
    : TemplateDialog(IDD, parent), m_icon(Resources::LoadIcon(Resources::IDR_MAINFRAME)) {
    OnCommand(IDC_ABOUT, &CTormikDlg::OnAbout);
    OnCommand(IDC_ADD, &CTormikDlg::OnAddDevice);
    OnCommand(IDC_EDIT, &CTormikDlg::OnEditDevice);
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
        if (!aboutText.isEmpty()) {
            connect(m_sysMenu->addAction(aboutText), &QAction::triggered, this,
                    [this] { OnSysCommand(IDM_ABOUTBOX, 0); });
        }
        // The focus never left the window's control while the menu was open, so Qt says nothing
        // when the menu closes and a screen reader stays on the item of a menu that is gone.
        connect(m_sysMenu, &QMenu::aboutToHide, this, [this] {
            if (QWidget* focus = focusWidget()) {
                QAccessibleEvent event(focus, QAccessible::Focus);
                QAccessible::updateAccessibility(&event);
            }
        });
    }

    setWindowIcon(m_icon);
    connect(m_listCtrl, &ListCtrl::RowDoubleClicked, this, &CTormikDlg::EditDevice,
            Qt::UniqueConnection);

    // The widest address, the usual community and a count of two digits show whole at every
    // size of every font.
    m_listCtrl->InsertColumn(0, QStringLiteral("Name"), 130);
    m_listCtrl->InsertColumn(1, QStringLiteral("IP"), 100, QStringLiteral("255.255.255.255"));
    m_listCtrl->InsertColumn(2, QStringLiteral("Community"), 90, QStringLiteral("public"));
    m_listCtrl->InsertColumn(3, QStringLiteral("OIDs"), 40, QStringLiteral("99"));
    // Records appended before the list was bound get their rows now.
    for (int row = m_listCtrl->GetItemCount(); row < int(m_devices.size()); ++row)
        AppendRow(*m_devices[row]);
    return true;
}

void CTormikDlg::OnOK() {
    if (MayClose())
        TemplateDialog::OnOK();
}

void CTormikDlg::OnCancel() {
    if (MayClose())
        TemplateDialog::OnCancel();
}

// Nothing is kept once the window closes, so one stray key would lose a session's devices.
bool CTormikDlg::MayClose() const {
    const int count = int(m_devices.size());
    if (count == 0)
        return true;
    return AskYesNo(QStringLiteral("Close Tormik? The %1 %2 in the list will be lost.")
                        .arg(QString::fromStdWString(FormatCount(count)),
                             count == 1 ? QStringLiteral("device") : QStringLiteral("devices"))) ==
           IDYES;
}

void CTormikDlg::OnSysCommand(unsigned nID, long) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
    } else if ((nID & 0xFFF0) == SC_CLOSE) {
        close();
    }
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
    painter.drawPixmap(IconPosition(size(), QSize(IconSize, IconSize)),
                       m_icon.pixmap(IconSize, IconSize));
}

void CTormikDlg::contextMenuEvent(QContextMenuEvent* event) {
    ShowSystemMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

void CTormikDlg::keyPressEvent(QKeyEvent* event) {
    // The keyboard's two ways to a context menu; on Linux Qt leaves both to the application.
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        TemplateDialog::keyPressEvent(event);
        return;
    }
    // Beside the control that has the focus, where the user is looking.
    const QWidget* at = focusWidget() ? focusWidget() : this;
    ShowSystemMenu(at->mapToGlobal(at->rect().center()), true);
}

void CTormikDlg::ShowSystemMenu(QPoint globalPos, bool fromKeyboard) {
    // A platform that turns the Menu key into a context-menu event as well must not open it twice.
    if (!m_sysMenu || m_sysMenu->isEmpty() || m_sysMenu->isVisible())
        return;
    m_sysMenu->popup(globalPos);
    // Opened from the keyboard, the menu starts on its first item, as keyboard-opened menus do
    // elsewhere on the desktop; a screen reader then names the item the user can choose.
    if (fromKeyboard)
        m_sysMenu->setActiveAction(m_sysMenu->actions().constFirst());
}

void CTormikDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CTormikDlg::AppendDevice(const DeviceRecord& device) {
    m_devices.push_back(std::make_unique<DeviceRecord>(device));
    if (m_listCtrl)
        AppendRow(device);
}

void CTormikDlg::AppendRow(const DeviceRecord& device) {
    WriteRow(
        m_listCtrl->InsertItem(m_listCtrl->GetItemCount(), QString::fromStdWString(device.name)),
        device);
}

void CTormikDlg::WriteRow(int row, const DeviceRecord& device) {
    m_listCtrl->SetItemText(row, 0, QString::fromStdWString(device.name));
    m_listCtrl->SetItemText(row, 1, QString::fromStdWString(device.address));
    m_listCtrl->SetItemText(row, 2, QString::fromStdWString(device.community));
    m_listCtrl->SetItemText(row, 3, QString::fromStdWString(FormatCount(int(device.oids.size()))));
}

void CTormikDlg::OnAddDevice() {
    OIDDlg dialog;
    if (dialog.DoModal() == IDOK)
        AppendDevice(dialog.m_device);
}

void CTormikDlg::OnEditDevice() {
    EditDevice(m_listCtrl->GetSelectionMark());
}

// The marked row's, or the row double-clicked.
void CTormikDlg::EditDevice(int row) {
    if (row == -1)
        return;
    // Row n shows record n, so the row's own record is edited, never another device that
    // happens to share its name and address.
    OIDDlg dialog;
    dialog.m_device.address = m_listCtrl->GetItemText(row, 1).toStdWString();
    dialog.m_device.name = m_listCtrl->GetItemText(row, 0).toStdWString();
    dialog.m_device.community = m_listCtrl->GetItemText(row, 2).toStdWString();
    dialog.m_device.oids = m_devices[row]->oids;
    if (dialog.DoModal() != IDOK)
        return;
    *m_devices[row] = dialog.m_device;
    WriteRow(row, *m_devices[row]);
}

void CTormikDlg::OnDeleteDevice() {
    const int mark = m_listCtrl->GetSelectionMark();
    // The record goes with its row, so row n keeps showing record n.
    if (mark == -1 || !m_listCtrl->DeleteItem(mark))
        return;
    m_devices.erase(m_devices.begin() + mark);
}
