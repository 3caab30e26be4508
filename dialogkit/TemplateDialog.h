#pragma once

#include "dialogkit/DialogIds.h"
#include "dialogkit/DialogTemplate.h"
#include "dialogkit/DialogUnits.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QScreen;

// A modal dialog built from a dialog template, in the desktop's font. Each control is placed at
// its template rectangle converted from dialog units; template order is the tab order; disabled
// controls are built disabled and take no focus. Two rules keep the window whole: the horizontal
// unit grows until every one-line label shows its text and still keeps the gap its template
// leaves before the next control, and a window that would be larger than its screen takes the
// largest size of the font at which it fits. A change of the application's font lays the open
// window out again. Subclasses bind their handlers in their constructor with
// OnCommand, exchange texts in DoDataExchange with DDX_Text / DDX_Control, and run with DoModal.
class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);
    ~TemplateDialog() override;

    // IDOK or IDCANCEL (or another id given to EndDialog); -1 when the template cannot be built.
    int DoModal();
    bool IsBuilt() const { return m_built; }
    const DialogTemplate& Template() const { return m_template; }

    QWidget* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    // Acts as the command of control id would: its handler, else OnOK / OnCancel for IDOK /
    // IDCANCEL, else nothing.
    void SendCommand(int id);

    // Pixels per dialog unit come from the dialog font: average character width / 4 across,
    // character height / 8 down; across, more where a label needs it.
    QSizeF BaseUnits() const { return m_units.BaseUnits(); }
    QRect MapDialogRect(const QRect& dialogUnits) const;

    void UpdateData(bool saveAndValidate);
    // Escape and the close box arrive here and go on as the IDCANCEL command.
    void reject() override;

protected:
    // Runs once per DoModal before the dialog shows; true puts the focus on the first tab stop.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(bool saveAndValidate);
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    template <class Dialog> void OnCommand(int id, void (Dialog::*handler)()) {
        Dialog* self = static_cast<Dialog*>(this);
        m_commands[id] = [self, handler] { (self->*handler)(); };
    }

    void DDX_Text(bool saveAndValidate, int id, QString& value);
    template <class Control> void DDX_Control(int id, Control*& member) {
        member = qobject_cast<Control*>(GetDlgItem(id));
    }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Build();
    void LayOut();
    QScreen* TargetScreen() const;
    void LinkLabels();
    void FocusFirstTabStop();
    int DefaultButtonId() const;

    DialogTemplate m_template;
    bool m_built = false;
    DialogUnits m_units;
    // The screen the layout was fitted to.
    QPointer<QScreen> m_layoutScreen;
    std::vector<std::pair<int, QWidget*>> m_controls;
    std::map<int, std::function<void()>> m_commands;
};
