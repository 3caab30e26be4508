#include "TemplateDialog.h"

#include "FocusRectStyle.h"
#include "FrameAllowance.h"
#include "IPAddressCtrl.h"
#include "IconResource.h"
#include "KeepOnScreen.h"
#include "ListCtrl.h"
#include "OwnerWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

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

// An icon static shows the icon at its own size, as Windows' does, whatever its rectangle.
constexpr int IconSize = 32;

QWidget* CreateIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(IconResource::Load(control.text.toInt()).pixmap(IconSize, IconSize));
    return label;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QLineEdit(control.text, parent);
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

// "MS Shell Dlg" at 8 points is Windows' name for the user interface's own font at its normal
// size: here the desktop's font at the desktop's size, and another size in proportion to it.
QFont TemplateFont(const DialogTemplate& dialog) {
    QFont font = QApplication::font();
    if (dialog.fontFace != QLatin1String("MS Shell Dlg"))
        font.setFamily(dialog.fontFace);
    constexpr int NormalPoints = 8;
    if (dialog.fontPoints == NormalPoints)
        return font;
    // A platform theme may give its font in pixels rather than points.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * dialog.fontPoints / NormalPoints);
    } else {
        font.setPixelSize(std::max(
            1, int(std::lround(double(font.pixelSize()) * dialog.fontPoints / NormalPoints))));
    }
    return font;
}

// A template's label of one line, which shows its text whole; a taller one is meant to wrap.
bool IsOneLineLabel(const ControlTemplate& control) {
    constexpr int LineHeight = 8;
    return control.kind == QLatin1String("static") && control.rect.height() < 2 * LineHeight;
}

// Where a line of text in a label's font puts its ink: what its glyphs overhang to the left of
// the line and above it, and the room from there to the end of the line or, where a glyph
// overhangs the end, of its ink, and to the bottom of the line or, where a glyph reaches below the
// font's descent, of its ink and the pixel that antialiasing softens below it.
struct LabelInk {
    int indent;
    int rise;
    QSize size;
};

LabelInk InkOf(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.boundingRect(text);
    const int indent = std::max(0, int(std::ceil(-ink.left())));
    const int rise = std::max(0, int(std::ceil(-(metrics.ascent() + ink.top()))));
    const double bottom =
        ink.bottom() > metrics.descent() ? metrics.ascent() + ink.bottom() + 1 : metrics.height();
    // As wide as the label lays the line out, which keeps it from wrapping.
    const int line = QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, text).width();
    const int right = ink.right() > line ? int(std::ceil(ink.right())) : line;
    return {indent, rise, QSize(indent + right, rise + int(std::ceil(bottom)))};
}

// The font steps points larger, or smaller where steps is negative; pixels where the font is
// sized in pixels.
QFont Resized(const QFont& font, int steps) {
    QFont resized = font;
    if (steps == 0)
        return resized;
    if (font.pointSizeF() > 0) {
        resized.setPointSizeF(font.pointSizeF() + steps);
    } else {
        resized.setPixelSize(font.pixelSize() + steps);
    }
    return resized;
}

double FontSize(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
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
    // The title bar is measured in the application's font: the dialog's own is being fitted.
    const Fit fit = FitInto(screen->availableGeometry().size() - FrameAllowance(*this, nullptr));
    setFont(fit.font);
    m_units = fit.units;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& control = m_template.controls[i];
        QWidget* widget = m_controls[i].second;
        if (control.kind == QLatin1String("icon")) {
            widget->setGeometry(
                QRect(MapDialogRect(control.rect).topLeft(), QSize(IconSize, IconSize)));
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
        if (IsOneLineLabel(m_template.controls[i])) {
            FitLabel(static_cast<QLabel*>(widget), m_template.controls[i]);
        } else if (auto* list = qobject_cast<ListCtrl*>(widget)) {
            list->SetDialogUnits(m_units);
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

// The desktop's font where the window fits into room; else the largest size of it, a point at a
// time, at which it does.
TemplateDialog::Fit TemplateDialog::FitInto(QSize room) const {
    const QFont desktop = TemplateFont(m_template);
    const auto at = [&](int steps) {
        const QFont font = Resized(desktop, steps);
        return Fit{font, UnitsFor(font)};
    };
    const auto fits = [&](const Fit& fit) {
        const QSize size = fit.units.ToPixels(m_template.rect).size();
        return size.width() <= room.width() && size.height() <= room.height();
    };
    Fit fit = at(0);
    if (fits(fit))
        return fit;
    // The window grows about as its font does: start near the size that fits, then step.
    const QSize size = fit.units.ToPixels(m_template.rect).size();
    const double share = std::min(double(room.width()) / std::max(size.width(), 1),
                                  double(room.height()) / std::max(size.height(), 1));
    // No smaller than a point, or a pixel.
    const int smallest = -int(std::floor(FontSize(desktop) - 1));
    int steps = std::clamp(int(std::floor((share - 1) * FontSize(desktop))), smallest, -1);
    fit = at(steps);
    if (fits(fit)) {
        for (Fit larger = at(steps + 1); steps < -1 && fits(larger); larger = at(steps + 1)) {
            ++steps;
            fit = std::move(larger);
        }
    } else {
        while (steps > smallest && !fits(fit))
            fit = at(--steps);
    }
    return fit;
}

// The units of font, their horizontal unit raised until every control of a width of its own fits
// between its left edge and the next control beside it: an icon anywhere before that control, a
// one-line label's text with the gap its template leaves before it still kept.
DialogUnits TemplateDialog::UnitsFor(const QFont& font) const {
    struct Need {
        int left;
        int room;
        int gap;
        int width;
    };
    std::vector<Need> needs;
    double baseWidth = 0;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& control = m_template.controls[i];
        const int room = Room(control.rect, Qt::Horizontal);
        int width = 0;
        int gap = 0;
        if (IsOneLineLabel(control)) {
            width =
                InkOf(font, static_cast<const QLabel*>(m_controls[i].second)->text()).size.width();
            gap = std::max(0, room - control.rect.width());
        } else if (control.kind == QLatin1String("icon")) {
            width = IconSize;
        }
        if (width > 0 && room > gap) {
            needs.push_back({control.rect.left(), room, gap, width});
            baseWidth = std::max(baseWidth, width * 4.0 / (room - gap));
        }
    }
    DialogUnits units = DialogUnits(font).Widened(baseWidth);
    // The left edge, the gap and the next control's edge are each rounded to whole pixels: a gap
    // and an edge that both round up take a pixel from the width between them. A room one pixel
    // wider than the width is one that the three roundings, half a pixel each at most, cannot.
    const auto pixels = [&](int x) { return units.ToPixels(QRect(x, 0, 0, 0)).x(); };
    for (bool widened = true; widened;) {
        widened = false;
        for (const Need& need : needs) {
            if (pixels(need.left + need.room) - pixels(need.left) - pixels(need.gap) < need.width) {
                units = units.Widened((need.width + 1) * 4.0 / (need.room - need.gap));
                widened = true;
            }
        }
    }
    return units;
}

// Dialog units from the left (or top) edge of rect to the next control that begins beside it to
// the right (or below it), or to the dialog's edge.
int TemplateDialog::Room(const QRect& rect, Qt::Orientation direction) const {
    const bool across = direction == Qt::Horizontal;
    const auto start = [across](const QRect& r) { return across ? r.left() : r.top(); };
    const auto overlaps = [across](const QRect& a, const QRect& b) {
        return across ? a.top() <= b.bottom() && a.bottom() >= b.top()
                      : a.left() <= b.right() && a.right() >= b.left();
    };
    int end = across ? m_template.rect.width() : m_template.rect.height();
    for (const ControlTemplate& other : m_template.controls) {
        if (start(other.rect) > start(rect) && overlaps(other.rect, rect))
            end = std::min(end, start(other.rect));
    }
    return end - start(rect);
}

// A label's rectangle was drawn around Windows' letters; where ours run wider, the label takes
// the width its text needs, which the units leave it before the gap to the next control beside
// it, and where a glyph reaches above or below the line, the height it needs, as far as the
// control below.
void TemplateDialog::FitLabel(QLabel* label, const ControlTemplate& control) {
    const LabelInk ink = InkOf(label->font(), label->text());
    const QRect line = label->geometry();
    const int top = std::max(0, line.top() - ink.rise);
    // Margins keep the text where the line puts it; an indent would push it down as well.
    label->setContentsMargins(ink.indent, line.top() - top, 0, 0);
    QRect room = control.rect;
    room.setWidth(Room(room, Qt::Horizontal));
    room.setHeight(Room(room, Qt::Vertical));
    // Where the next controls begin, in pixels.
    const QPoint end =
        MapDialogRect(QRect(room.left() + room.width(), room.top() + room.height(), 0, 0))
            .topLeft();
    const int width =
        std::clamp(ink.size.width(), line.width(), std::max(line.width(), end.x() - line.x()));
    const int below = std::clamp(ink.size.height() - ink.rise, line.height(),
                                 std::max(line.height(), end.y() - line.y()));
    label->setGeometry(line.x(), top, width, line.top() - top + below);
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
