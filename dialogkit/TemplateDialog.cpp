#include "dialogkit/TemplateDialog.h"

#include "dialogkit/FocusRectStyle.h"
#include "dialogkit/FrameAllowance.h"
#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/IconResource.h"
#include "dialogkit/KeepOnScreen.h"
#include "dialogkit/ListCtrl.h"
#include "dialogkit/OwnerWindow.h"
#include "dialogkit/SingleLineEdit.h"
#include "dialogkit/TemplateFit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QWidget* CreateButton(const ControlTemplate& control, QWidget* parent) {
    auto* button = new QPushButton(control.text, parent);
    // The dialog decides what Enter presses, as a Windows dialog manager does.
    button->setAutoDefault(false);
    button->setDefault(control.kind == QLatin1String("defbutton"));
    FocusRectStyle::Apply(button);
    return button;
}

QWidget* CreateStatic(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(control.text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* CreateIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(IconResource::Load(control.text.toInt())
                         .pixmap(TemplateFit::IconSize, TemplateFit::IconSize));
    return label;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new SingleLineEdit(control.text, parent);
    edit->setFrame(control.HasStyle(QStringLiteral("border")));
    return edit;
}

QWidget* CreateListView(const ControlTemplate& control, QWidget* parent) {
    return new ListCtrl(control.HasStyle(QStringLiteral("singlesel")), parent);
}

QWidget* CreateIPAddress(const ControlTemplate&, QWidget* parent) {
    return new IPAddressCtrl(parent);
}

// Builds one widget of a template kind; the builder then places and styles it.
using ControlFactory = QWidget* (*)(const ControlTemplate&, QWidget* parent);

const std::map<QString, ControlFactory>& Factories() {
    static const std::map<QString, ControlFactory> factories{
        {QStringLiteral("button"), CreateButton},
        {QStringLiteral("defbutton"), CreateButton},
        {QStringLiteral("static"), CreateStatic},
        {QStringLiteral("icon"), CreateIcon},
        {QStringLiteral("edit"), CreateEdit},
        {QStringLiteral("listview"), CreateListView},
        {QStringLiteral("ipaddress"), CreateIPAddress},
    };
    return factories;
}

bool TakesFocus(const QString& kind) {
    return kind != QLatin1String("static") && kind != QLatin1String("icon");
}

// A label's text as it is read out: "&&" is an ampersand, a single "&" only marks the mnemonic.
QString StripMnemonic(const QString& text) {
    QString stripped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        stripped += text[i];
    }
    return stripped;
}

} // namespace

TemplateDialog::TemplateDialog(int templateId, QWidget* parent) : QDialog(parent) {
    if (std::optional<DialogTemplate> loaded = DialogTemplate::Load(templateId)) {
        m_template = std::move(*loaded);
        m_built = Build();
    }
}

TemplateDialog::~TemplateDialog() = default;

bool TemplateDialog::Build() {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (m_template.HasStyle(QStringLiteral("caption")))
        flags |= Qt::WindowTitleHint;
    if (m_template.HasStyle(QStringLiteral("sysmenu")))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(m_template.caption);

    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : m_template.controls) {
        const auto factory = Factories().find(control.kind);
        if (factory == Factories().end())
            return false;
        QWidget* widget = factory->second(control, this);
        const bool disabled = control.HasStyle(QStringLiteral("disabled"));
        widget->setEnabled(!disabled);
        if (disabled || !TakesFocus(control.kind)) {
            widget->setFocusPolicy(Qt::NoFocus);
        } else if (control.HasStyle(QStringLiteral("tabstop"))) {
            widget->setFocusPolicy(Qt::StrongFocus);
        } else {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        if (widget->focusPolicy() == Qt::StrongFocus) {
            if (previousTabStop)
                setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            connect(button, &QPushButton::clicked, this,
                    [this, id = control.id] { SendCommand(id); });
        }
        if (!control.accessibleName.isEmpty())
            widget->setAccessibleName(control.accessibleName);
        m_controls.emplace_back(control.id, widget);
    }
    LinkLabels();
    LayOut();
    return true;
}

// Places every control in the fitted font and units, and sizes the window; run again whenever
// the font, the screen or a label's text may ask for another layout. Widgets stay as they are, so
// nothing typed or selected is lost.
void TemplateDialog::LayOut() {
    QScreen* screen = TargetScreen();
    m_layoutScreen = screen;
    std::vector<QString> texts;
    for (const auto& [id, widget] : m_controls) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        texts.push_back(label ? label->text() : QString());
    }
    const TemplateFit fitting(m_template, std::move(texts));
    // The title bar is measured in the application's font: the dialog's own is being fitted.
    const TemplateFit::Layout fit =
        fitting.FitInto(screen->availableGeometry().size() - FrameAllowance(*this, nullptr));
    setFont(fit.font);
    m_units = fit.units;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& control = m_template.controls[i];
        QWidget* widget = m_controls[i].second;
        if (control.kind == QLatin1String("icon")) {
            widget->setGeometry(QRect(MapDialogRect(control.rect).topLeft(),
                                      QSize(TemplateFit::IconSize, TemplateFit::IconSize)));
        } else {
            widget->setGeometry(MapDialogRect(control.rect));
        }
    }
    const QSize client = MapDialogRect(m_template.rect).size();
    if (m_template.HasStyle(QStringLiteral("thickframe"))) {
        resize(client);
    } else {
        setFixedSize(client);
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QWidget* widget = m_controls[i].second;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            fitting.FitLabel(*label, m_template.controls[i], m_units);
        } else if (auto* list = qobject_cast<ListCtrl*>(widget)) {
            list->SetDialogUnits(m_units);
            // The resized window is painted first, at the next pass of the event loop.
            list->LayOutNow();
        }
    }
    if (isVisible())
        KeepOnScreen(*this);
}

// A dialog opens over the window it belongs to, and so on that window's screen; once shown, it is
// on the screen it was moved to.
QScreen* TemplateDialog::TargetScreen() const {
    return parentWidget() && !isVisible() ? parentWidget()->screen() : screen();
}

// Qt names an input after the label whose buddy it is, as Windows names a control after the static
// beside it; the template says which control that is, since template order does not.
void TemplateDialog::LinkLabels() {
    for (std::size_t i = 0; i < m_template.controls.size(); ++i) {
        const int buddy = m_template.controls[i].buddy;
        auto* label = qobject_cast<QLabel*>(m_controls[i].second);
        QWidget* labelled = buddy == -1 ? nullptr : GetDlgItem(buddy);
        if (!label || !labelled)
            continue;
        label->setBuddy(labelled);
        if (auto* address = qobject_cast<IPAddressCtrl*>(labelled))
            address->NameFields(StripMnemonic(label->text()));
    }
}

QRect TemplateDialog::MapDialogRect(const QRect& units) const {
    return m_units.ToPixels(units);
}

int TemplateDialog::DoModal() {
    if (!m_built)
        return -1;
    // A dialog made without a parent belongs to the window it opens from, as MFC's do.
    if (!parentWidget()) {
        if (QWidget* owner = OwnerWindow(); owner && owner != this)
            setParent(owner, windowFlags());
    }
    if (TargetScreen() != m_layoutScreen)
        LayOut();
    if (OnInitDialog())
        FocusFirstTabStop();
    const int result = exec();
    ReturnActivation(parentWidget());
    return result;
}

QWidget* TemplateDialog::GetDlgItem(int id) const {
    for (const auto& [controlId, widget] : m_controls) {
        if (controlId == id)
            return widget;
    }
    return nullptr;
}

void TemplateDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* widget = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        // A longer text may need wider units.
        if (m_built)
            LayOut();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    }
}

QString TemplateDialog::GetDlgItemText(int id) const {
    QWidget* widget = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

void TemplateDialog::SendCommand(int id) {
    if (const auto command = m_commands.find(id); command != m_commands.end()) {
        command->second();
    } else if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

void TemplateDialog::UpdateData(bool saveAndValidate) {
    DoDataExchange(saveAndValidate);
}

bool TemplateDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void TemplateDialog::DoDataExchange(bool) {}

void TemplateDialog::OnOK() {
    UpdateData(true);
    EndDialog(IDOK);
}

void TemplateDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void TemplateDialog::EndDialog(int result) {
    done(result);
}

void TemplateDialog::DDX_Text(bool saveAndValidate, int id, QString& value) {
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
    if (!edit)
        return;
    if (saveAndValidate) {
        value = edit->text();
    } else {
        edit->setText(value);
    }
}

void TemplateDialog::FocusFirstTabStop() {
    for (const auto& [id, widget] : m_controls) {
        if (widget->focusPolicy() == Qt::StrongFocus && widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

int TemplateDialog::DefaultButtonId() const {
    for (const ControlTemplate& control : m_template.controls) {
        if (control.kind == QLatin1String("defbutton"))
            return control.id;
    }
    return IDOK;
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter presses the focused push button, else the default button, else sends IDOK.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
        button->click();
        return;
    }
    const int id = DefaultButtonId();
    if (QWidget* button = GetDlgItem(id); button && !button->isEnabled())
        return;
    SendCommand(id);
}

bool TemplateDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The desktop's font has changed, through the platform theme or the application: the window
    // takes it as a new one would.
    if (event->type() == QEvent::ApplicationFontChange && m_built)
        LayOut();
    return handled;
}

void TemplateDialog::reject() {
    SendCommand(IDCANCEL);
}
