#include "DialogSteps.h"
#include "FontTest.h"
#include "ModalDriver.h"

#include "CAboutDlg.h"
#include "CTormikDlg.h"
#include "ListCtrl.h"
#include "MessageBox.h"
#include "OIDDlg.h"
#include "OIDEntry.h"
#include "VersionResource.h"

#include <QApplication>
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
        const TemplateDialog small(id);
        UseFont(16);
        const TemplateDialog large(id);
        ASSERT_TRUE(small.IsBuilt() && large.IsBuilt());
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

TEST_F(DesktopFontTest, ListColumnsHoldTheirHeadingsAndTexts) {
    DeviceRecord device;
    device.name = L"core-router";
    device.address = L"255.255.255.255";
    device.community = L"public";
    for (int i = 0; i < 12; ++i)
        device.oids.push_back({L"sysUpTime", L"1.3.6.1.2.1.1.3.0"});
    for (const FontSetting& setting : fontSettings) {
        SCOPED_TRACE(setting.name);
        UseFont(setting.points);
        CTormikDlg window;
        window.AppendDevice(device);
        DialogSteps::Run(window, [&] {
            ExpectColumnsHoldTheirTexts(
                *qobject_cast<ListCtrl*>(window.GetDlgItem(CTormikDlg::IDC_DEVICES)));
            window.close();
        });
        OIDDlg settings;
        settings.m_device = device;
        DialogSteps::Run(settings, [&] {
            ExpectColumnsHoldTheirTexts(
                *qobject_cast<ListCtrl*>(settings.GetDlgItem(OIDDlg::IDC_OIDS)));
            settings.close();
        });
    }
}

// Every label shows its text on one line within its rectangle, and the rectangle stays clear of
// the other controls and inside the window.
void ExpectLabelsShowTheirWholeText(const QWidget& window) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        const auto* label = qobject_cast<const QLabel*>(control);
        if (!label || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QRect rect = label->geometry();
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), rect.width())
            << "cut at the side";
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
    }
}

TEST_F(DesktopFontTest, EveryLabelOfEveryWindowShowsItsWholeText) {
    const std::optional<QByteArray> versionBlock = VersionResource::Read(TORMIK_EXECUTABLE);
    ASSERT_TRUE(versionBlock);
    const struct {
        const char* name;
        std::function<std::unique_ptr<TemplateDialog>()> make;
    } windows[] = {
        {"main window", [] { return std::make_unique<CTormikDlg>(); }},
        {"Device Settings", [] { return std::make_unique<OIDDlg>(); }},
        {"OID", [] { return std::make_unique<OIDEntry>(); }},
        {"About", [&] { return std::make_unique<CAboutDlg>(versionBlock); }},
        {"About without a version block", [] { return std::make_unique<CAboutDlg>(std::nullopt); }},
    };
    for (const FontSetting& setting : fontSettings) {
        UseFont(setting.points);
        for (const auto& window : windows) {
            SCOPED_TRACE(testing::Message() << window.name << " at " << setting.name);
            const std::unique_ptr<TemplateDialog> dialog = window.make();
            DialogSteps::Run(*dialog, [&] {
                ExpectLabelsShowTheirWholeText(*dialog);
                dialog->close();
            });
        }
    }
}

} // namespace
