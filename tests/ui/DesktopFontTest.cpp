#include "tests/dialogkit/InkOutside.h"
#include "tests/dialogkit/ModalDriver.h"
#include "tests/ui/DialogSteps.h"
#include "tests/ui/FontTest.h"

#include "dialogkit/IPAddressCtrl.h"
#include "dialogkit/ListCtrl.h"
#include "dialogkit/MessageBox.h"
#include "ui/CAboutDlg.h"
#include "ui/CTormikDlg.h"
#include "ui/OIDDlg.h"
#include "ui/OIDEntry.h"
#include "ui/VersionResource.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>

#include <functional>
#include <memory>

// The program's windows in the user's font: the desktop's font at its size, list columns that
// hold their texts, labels that show theirs whole. CTest runs this suite twice, once as it is and
// once at a font DPI of 192 with high-DPI scaling off, where the fonts grow and nothing else does,
// both times on a screen larger than any window here.
namespace {

struct FontSetting {
    const char* name;
    // 0 keeps the desktop's own size.
    double points;
};

const FontSetting fontSettings[] = {{"the desktop's size", 0}, {"16 pt", 16}};

class DesktopFontTest : public FontTest {
protected:
    // The desktop's font, at another size where points is not 0.
    static void UseFont(double points) {
        QFont font = DesktopFont();
        if (points > 0)
            font.setPointSizeF(points);
        ChangeFont(font);
    }
};

std::string Describe(const QFont& font) {
    return font.toString().toStdString();
}

TEST_F(DesktopFontTest, EveryWindowGrowsWithTheDesktopFont) {
    for (const int id : {CAboutDlg::IDD, CTormikDlg::IDD, OIDDlg::IDD, OIDEntry::IDD}) {
        SCOPED_TRACE(testing::Message() << "template " << id);
        UseFont(9);
        const QSize small = TemplateDialog(id).size();
        UseFont(16);
        const TemplateDialog large(id);
        ASSERT_TRUE(large.IsBuilt());
        // About 16/9: a dialog unit is a quarter of a whole number of pixels, as on Windows.
        EXPECT_NEAR(double(large.width()) / small.width(), 16.0 / 9, 0.1 * 16 / 9);
        EXPECT_NEAR(double(large.height()) / small.height(), 16.0 / 9, 0.1 * 16 / 9);
    }
}

TEST_F(DesktopFontTest, DialogsListsAndMessageBoxesShowTheDesktopFont) {
    UseFont(16);
    CTormikDlg window;
    QFont boxFont;
    DialogSteps::Run(window, [&] {
        ModalDriver box([&](QWidget* modal) {
            const auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            boxFont = label->font();
            ModalDriver::Type(Qt::Key_Return);
        });
        AfxMessageBox(QStringLiteral("No response from 255.255.255.255"));
        EXPECT_TRUE(box.Ran());
        window.close();
    });
    EXPECT_EQ(Describe(window.font()), Describe(QApplication::font()));
    EXPECT_EQ(Describe(window.GetDlgItem(CTormikDlg::IDC_DEVICES)->font()),
              Describe(QApplication::font()));
    EXPECT_EQ(Describe(boxFont), Describe(QApplication::font()));
}

// Each column is at least as wide as its heading and its widest cell ask for.
void ExpectColumnsHoldTheirTexts(const ListCtrl& list) {
    // The table view keeps the item views' public measure of a column's cells to itself.
    const QAbstractItemView& view = list;
    for (int column = 0; column < list.model()->columnCount(); ++column) {
        SCOPED_TRACE(list.model()->headerData(column, Qt::Horizontal).toString().toStdString());
        EXPECT_GE(list.columnWidth(column), list.horizontalHeader()->sectionSizeHint(column));
        EXPECT_GE(list.columnWidth(column), view.sizeHintForColumn(column));
    }
}

// A control's widget; statics share the id -1 and are found by their text.
const QWidget* Widget(const TemplateDialog& window, const ControlTemplate& control) {
    const QWidget* widget = window.GetDlgItem(control.id);
    if (control.id == -1) {
        for (const QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->text() == control.text)
                widget = label;
    }
    return widget;
}

// A label's ink ends as far before the control beside it, the nearest to its right on screen, or
// before the window's edge, as its template's rectangle ends before that control's: the template's
// gap in the window's dialog units.
void ExpectLabelKeepsItsRoom(const TemplateDialog& window, const ControlTemplate& control,
                             const QLabel& label) {
    const QRect rect = label.geometry();
    int nextLeft = window.Template().rect.width();
    int nextX = window.width();
    for (const ControlTemplate& other : window.Template().controls) {
        const QWidget* widget = Widget(window, other);
        const QRect geometry = widget->geometry();
        if (widget != &label && geometry.left() > rect.left() && geometry.left() < nextX &&
            geometry.top() <= rect.bottom() && geometry.bottom() >= rect.top()) {
            nextLeft = other.rect.left();
            nextX = geometry.left();
        }
    }
    const double gap =
        (nextLeft - control.rect.left() - control.rect.width()) * window.BaseUnits().width() / 4;
    const int inkEnd = rect.left() + InkBounds(label).right() + 1;
    EXPECT_LE(inkEnd + gap, nextX + 0.5)
        << "ends " << nextX - inkEnd << " pixels before the next control, not " << gap;
}

// Every label shows its text on one line within its rectangle, the rectangle stays clear of the
// other controls and inside the window, and the label keeps the room its template gives.
void ExpectLabelsShowTheirWholeText(const TemplateDialog& window) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const ControlTemplate& control : window.Template().controls) {
        const auto* label = qobject_cast<const QLabel*>(Widget(window, control));
        if (!label || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QRect rect = label->geometry();
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), rect.width())
            << "cut at the side";
        EXPECT_EQ(InkOutside(*label), 0) << "ink outside " << label->width() << " pixels";
        // As high as Qt lays out a line of the font.
        EXPECT_LE(QFontMetrics(label->font()).height(), rect.height()) << "cut below";
        EXPECT_EQ(label->heightForWidth(rect.width()), label->heightForWidth(QWIDGETSIZE_MAX))
            << "wrapped";
        EXPECT_TRUE(window.rect().contains(rect));
        for (const QWidget* other : controls) {
            if (other != label && other->isVisible()) {
                EXPECT_FALSE(rect.intersects(other->geometry()))
                    << "over a " << other->metaObject()->className();
            }
        }
        ExpectLabelKeepsItsRoom(window, control, *label);
    }
}

// A device whose texts are the longest its row shows: the longest address and a two-digit count.
DeviceRecord WidestDevice() {
    DeviceRecord device;
    device.name = L"core-router";
    device.address = L"255.255.255.255";
    device.community = L"public";
    for (int i = 0; i < 12; ++i)
        device.oids.push_back({L"sysUpTime", L"1.3.6.1.2.1.1.3.0"});
    return device;
}

// Opens each window of the program in the application's font and checks that every label shows
// its text whole and every list column holds its heading and its texts.
void ExpectEveryWindowToShowItsTexts() {
    static const std::optional<QByteArray> versionBlock = VersionResource::Read(TORMIK_EXECUTABLE);
    ASSERT_TRUE(versionBlock);
    const struct {
        const char* name;
        std::function<std::unique_ptr<TemplateDialog>()> make;
        int list;
    } windows[] = {
        {"main window",
         [] {
             auto window = std::make_unique<CTormikDlg>();
             window->AppendDevice(WidestDevice());
             return window;
         },
         CTormikDlg::IDC_DEVICES},
        {"Device Settings",
         [] {
             auto settings = std::make_unique<OIDDlg>();
             settings->m_device = WidestDevice();
             return settings;
         },
         OIDDlg::IDC_OIDS},
        {"OID", [] { return std::make_unique<OIDEntry>(); }, 0},
        {"About", [] { return std::make_unique<CAboutDlg>(versionBlock); }, 0},
        {"About without a version block", [] { return std::make_unique<CAboutDlg>(std::nullopt); },
         0},
    };
    // Answers Yes when the main window closes with its device.
    const MessageBoxHook closing;
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        const std::unique_ptr<TemplateDialog> dialog = window.make();
        DialogSteps::Run(*dialog, [&] {
            ExpectLabelsShowTheirWholeText(*dialog);
            if (window.list)
                ExpectColumnsHoldTheirTexts(
                    *qobject_cast<ListCtrl*>(dialog->GetDlgItem(window.list)));
            dialog->close();
        });
    }
}

TEST_F(DesktopFontTest, EveryLabelAndColumnShowsItsTextsAtTheDesktopSizeAndAt16Points) {
    for (const FontSetting& setting : fontSettings) {
        SCOPED_TRACE(setting.name);
        UseFont(setting.points);
        ExpectEveryWindowToShowItsTexts();
    }
}

// Desktop fonts users pick, of every build: proportional, condensed, serif (P052's glyphs reach
// below the font's descent, URW Bookman's past the end of the line) and monospaced, from 6 to
// 28 points.
TEST_F(DesktopFontTest, EveryLabelAndColumnShowsItsTextsInEveryKindOfFontAndSize) {
    const char* const families[] = {
        "DejaVu Sans",    "DejaVu Sans Condensed", "Nimbus Sans Narrow",
        "DejaVu Serif",   "Nimbus Roman",          "P052",
        "URW Bookman",    "DejaVu Sans Mono",      "Nimbus Mono PS",
        "Noto Sans Mono",
    };
    for (const char* family : families) {
        for (int points = 6; points <= 28; ++points) {
            SCOPED_TRACE(testing::Message() << family << " " << points << " pt");
            QFont font(QString::fromLatin1(family));
            font.setPointSize(points);
            const QString found = QFontInfo(font).family();
            ASSERT_TRUE(found == font.family() || found.startsWith(font.family() + " ["))
                << "not installed: " << found.toStdString() << " in its place";
            ChangeFont(font);
            ExpectEveryWindowToShowItsTexts();
        }
    }
}

// An open window laid out again at a new font against a new window of the same kind at that
// font: the same size, controls, columns and rows.
void ExpectTheLayoutOfANewWindow(const TemplateDialog& open, const TemplateDialog& fresh) {
    EXPECT_EQ(Describe(open.font()), Describe(fresh.font()));
    EXPECT_EQ(open.size(), fresh.size());
    EXPECT_EQ(open.BaseUnits(), fresh.BaseUnits());
    for (const ControlTemplate& control : open.Template().controls) {
        SCOPED_TRACE(testing::Message()
                     << "control " << control.id << " " << control.text.toStdString());
        const QWidget* mine = Widget(open, control);
        const QWidget* theirs = Widget(fresh, control);
        EXPECT_EQ(mine->geometry(), theirs->geometry());
        EXPECT_EQ(Describe(mine->font()), Describe(theirs->font()));
        const auto* list = qobject_cast<const ListCtrl*>(mine);
        if (!list)
            continue;
        const auto* freshList = qobject_cast<const ListCtrl*>(theirs);
        for (int column = 0; column < list->model()->columnCount(); ++column)
            EXPECT_EQ(list->columnWidth(column), freshList->columnWidth(column))
                << "column " << column;
        EXPECT_EQ(list->verticalHeader()->defaultSectionSize(),
                  freshList->verticalHeader()->defaultSectionSize());
        EXPECT_EQ(list->horizontalHeader()->height(), freshList->horizontalHeader()->height());
    }
}

// The desktop's font changes while the main window is open, rows in its list, two of them
// selected, the focus in the list: it takes the size a new window has at the new font, and keeps
// its rows, its selection and the focus.
TEST_F(DesktopFontTest, AnOpenMainWindowFollowsAChangeOfFont) {
    UseFont(11);
    // Answers Yes when the windows close with their devices.
    MessageBoxHook closing;
    CTormikDlg window;
    DeviceRecord device = WidestDevice();
    for (const wchar_t* name : {L"edge", L"core", L"lab"}) {
        device.name = name;
        window.AppendDevice(device);
    }
    DialogSteps::Run(window, [&] {
        auto* list = qobject_cast<ListCtrl*>(window.GetDlgItem(CTormikDlg::IDC_DEVICES));
        DialogSteps::SelectRow(*list, 2);
        DialogSteps::SelectRow(*list, 0, Qt::ControlModifier);
        ASSERT_EQ(list->GetSelectionMark(), 0);
        ASSERT_EQ(QApplication::focusWidget(), list);

        UseFont(16);
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(1, 0), "core");
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);
        EXPECT_TRUE(list->selectionModel()->isRowSelected(2, {}));
        EXPECT_EQ(list->GetSelectionMark(), 0);
        EXPECT_EQ(QApplication::focusWidget(), list);
        CTormikDlg fresh;
        fresh.AppendDevice(device);
        DialogSteps::Run(fresh, [&] {
            ExpectTheLayoutOfANewWindow(window, fresh);
            fresh.close();
        });
        window.close();
    });
}

// The same for Device Settings, with a name and an address typed, an OID selected and the focus
// in the address.
TEST_F(DesktopFontTest, OpenDeviceSettingsFollowAChangeOfFontAndKeepWhatWasTyped) {
    UseFont(9);
    OIDDlg settings;
    settings.m_device = WidestDevice();
    DialogSteps::Run(settings, [&] {
        auto* list = qobject_cast<ListCtrl*>(settings.GetDlgItem(OIDDlg::IDC_OIDS));
        DialogSteps::SelectRow(*list, 3);
        DialogSteps::Type(settings, OIDDlg::IDC_NAME, "spine");
        DialogSteps::Type(settings, OIDDlg::IDC_ADDRESS, "10.1.2");
        QWidget* focus = QApplication::focusWidget();

        UseFont(14);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(settings.GetDlgItemText(OIDDlg::IDC_NAME), "spine");
        unsigned char fields[4] = {};
        EXPECT_EQ(qobject_cast<IPAddressCtrl*>(settings.GetDlgItem(OIDDlg::IDC_ADDRESS))
                      ->GetAddress(fields[0], fields[1], fields[2], fields[3]),
                  3);
        EXPECT_EQ(fields[2], 2);
        EXPECT_EQ(settings.GetDlgItemText(OIDDlg::IDC_COMMUNITY), "public");
        EXPECT_EQ(list->GetItemCount(), 12);
        EXPECT_EQ(list->GetSelectionMark(), 3);
        OIDDlg fresh;
        fresh.m_device = WidestDevice();
        DialogSteps::Run(fresh, [&] {
            ExpectTheLayoutOfANewWindow(settings, fresh);
            fresh.close();
        });
        settings.close();
    });
}

} // namespace
