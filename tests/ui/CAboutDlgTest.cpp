/*
 * Tests the About box. Each case builds a CAboutDlg, either from a version block or letting it
 * read one from the running program, then shows it modally through Show, which reads its version
 * and notice lines and presses OK from inside the modal loop. The inline blocks are sectioned
 * text. Their file version fills the version line, and their first translation picks the string
 * table that the notice comes from. Parts that are absent or malformed leave the template texts,
 * and a last case checks where the icon sits.
 */
#include "tests/dialogkit/GuiTest.h"
#include "tests/dialogkit/ModalDriver.h"

#include "ui/CAboutDlg.h"
#include "ui/Resources.h"
#include "ui/VersionResource.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// The two texts read while the box is open, kept so they can be checked after it has closed.
struct Lines {
    QString version;
    QString notice;
};

class CAboutDlgTest : public GuiTest {
protected:
    // As the program does at start, so that the box shows its icon and finds its version block.
    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        Resources::RegisterWithToolkit();
    }

    // Opens the box, reads its two lines and closes it with its OK button.
    Lines Show(CAboutDlg& about) {
        Lines lines;
        // The callback runs once the box is modal. It fills `lines`, captured by reference, so the
        // texts outlive the box. Since OK must hold the focus, the Return it types is what presses
        // OK.
        ModalDriver driver([&](QWidget*) {
            lines = {about.GetDlgItemText(CAboutDlg::IDC_VERSION),
                     about.GetDlgItemText(CAboutDlg::IDC_COPYRIGHT)};
            EXPECT_EQ(QApplication::focusWidget(), about.GetDlgItem(IDOK));
            ModalDriver::Type(Qt::Key_Return);
        });
        // DoModal returns only after the Return typed in the callback has ended the box, so IDOK
        // here confirms that Return reached OK.
        EXPECT_EQ(about.DoModal(), IDOK);
        EXPECT_TRUE(driver.Ran());
        return lines;
    }
    // std::nullopt gives the box no block at all, the first case of
    // MissingPartsLeaveTheTemplateTexts.
    Lines Show(std::optional<QByteArray> block) {
        CAboutDlg about(std::move(block));
        return Show(about);
    }

    // The texts the box shows when no block supplies a replacement.
    const QString templateVersion = "Tormik, Version 1.0";
    const QString templateNotice = "Copyright (C) 2026 Belvane Ltd";
};

TEST_F(CAboutDlgTest, ReadsTheBlockTheBuildEmbeddedInTheProgram) {
    // TORMIK_EXECUTABLE names the built program, so this case checks the block the build embedded
    // rather than one written here.
    const std::optional<QByteArray> block = VersionResource::Read(TORMIK_EXECUTABLE);
    ASSERT_TRUE(block);
    const Lines lines = Show(block);
    EXPECT_EQ(lines.version, "Tormik Utility Version 1.0.0.1");
    EXPECT_EQ(lines.notice, "Belvane Ltd. All rights reserved.");
}

TEST_F(CAboutDlgTest, VersionLineShowsTheFourPartsOfTheFileVersion) {
    const Lines lines = Show(QByteArray("[Fixed]\nFileVersion=1.2.3.4\nProductVersion=9.9.9.9\n"
                                        "[VarFileInfo]\nTranslation=0x0409 0x04B0\n"
                                        "[StringFileInfo\\040904b0]\nLegalCopyright=Notice\n"));
    EXPECT_EQ(lines.version, "Tormik Utility Version 1.2.3.4");
    EXPECT_EQ(lines.notice, "Notice");
    // Parts as high as 65535, and zeros between them, come out as written, each in its own place.
    EXPECT_EQ(Show(QByteArray("[Fixed]\nFileVersion=65535.0.65535.1\n")).version,
              "Tormik Utility Version 65535.0.65535.1");
    EXPECT_EQ(Show(QByteArray("[Fixed]\nFileVersion=1.65535.256.65535\n")).version,
              "Tormik Utility Version 1.65535.256.65535");
}

TEST_F(CAboutDlgTest, NoticeComesFromTheTableOfTheFirstTranslation) {
    // Of the two translations, the first (0x0407 0x04E4) names table 040704e4, so its notice wins
    // even though the 040904b0 table has the first matching translation's neighbour listed second.
    const Lines lines = Show(QByteArray("[Fixed]\nFileVersion=1.0.0.1\n"
                                        "[VarFileInfo]\nTranslation=0x0407 0x04E4, 0x0409 0x04B0\n"
                                        "[StringFileInfo\\040904b0]\nLegalCopyright=English\n"
                                        "[StringFileInfo\\040704e4]\nLegalCopyright=Deutsch\n"));
    EXPECT_EQ(lines.notice, "Deutsch");
}

TEST_F(CAboutDlgTest, MissingPartsLeaveTheTemplateTexts) {
    struct Case {
        const char* what;
        std::optional<QByteArray> block;
        QString version;
        QString notice;
    };
    // FileVersion=1.2 has two parts, not four, and is left unused. A block without [Fixed] still
    // yields its notice. A table that no translation names, or that the first translation does not
    // name, gives no notice, with no fallback to another table.
    const Case cases[] = {
        {"no block", std::nullopt, templateVersion, templateNotice},
        {"malformed block", QByteArray("[Fixed]\nFileVersion=1.2\n"), templateVersion,
         templateNotice},
        {"no fixed part",
         QByteArray("[VarFileInfo]\nTranslation=0x0409 0x04B0\n"
                    "[StringFileInfo\\040904b0]\nLegalCopyright=Notice\n"),
         templateVersion, "Notice"},
        {"no translation", QByteArray("[StringFileInfo\\040904b0]\nLegalCopyright=Notice\n"),
         templateVersion, templateNotice},
        {"no notice under the first translation",
         QByteArray("[VarFileInfo]\nTranslation=0x0407 0x04E4\n"
                    "[StringFileInfo\\040904b0]\nLegalCopyright=Notice\n"),
         templateVersion, templateNotice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines lines = Show(c.block);
        EXPECT_EQ(lines.version, c.version);
        EXPECT_EQ(lines.notice, c.notice);
    }
}

TEST_F(CAboutDlgTest, AProgramFileWithoutABlockShowsTheTemplateTexts) {
    // The test program carries no version block of its own.
    CAboutDlg about;
    const Lines lines = Show(about);
    EXPECT_EQ(lines.version, templateVersion);
    EXPECT_EQ(lines.notice, templateNotice);
}

TEST_F(CAboutDlgTest, ShowsTheApplicationIcon) {
    CAboutDlg about(std::nullopt);
    // The icon has no id of its own and is found under -1.
    auto* icon = qobject_cast<QLabel*>(about.GetDlgItem(-1));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    // The label is 32 by 32 pixels, while only the corner of the 20 by 20 dialog-unit rect is
    // mapped and compared.
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_EQ(icon->pos(), about.MapDialogRect(QRect(14, 14, 20, 20)).topLeft());
}

} // namespace
