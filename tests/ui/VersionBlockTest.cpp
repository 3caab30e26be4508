#include "ui/VersionBlock.h"
#include "ui/VersionResource.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

const char* const block = "# comment\n"
                          "[Fixed]\n"
                          "FileVersion=1.2.3.4\n"
                          "ProductVersion=5.6.7.8\n"
                          "FileFlagsMask=0x3F\n"
                          "FileOS=0x40004\n"
                          "\n"
                          "[VarFileInfo]\n"
                          "Translation=0x0409 0x04B0, 0x0407 0x04E4\n"
                          "[StringFileInfo\\040904B0]\n"
                          "LegalCopyright=Belvane Ltd. All rights reserved.\n"
                          "Comments=a = b\n";

TEST(VersionBlockTest, AnswersTheThreeKindsOfPath) {
    const std::optional<VersionBlock> parsed = VersionBlock::Parse(block);
    ASSERT_TRUE(parsed);

    const auto root = parsed->Query("\\");
    ASSERT_TRUE(root);
    const auto& fixed = std::get<VersionBlock::FixedFileInfo>(*root);
    EXPECT_EQ(fixed.fileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.fileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed.productVersionMS, 0x00050006u);
    EXPECT_EQ(fixed.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.fileOS, 0x40004u);

    const auto translations = parsed->Query("\\VarFileInfo\\Translation");
    ASSERT_TRUE(translations);
    const auto& table = std::get<std::vector<VersionBlock::Translation>>(*translations);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].language, 0x0409);
    EXPECT_EQ(table[0].codePage, 0x04B0);
    EXPECT_EQ(table[1].language, 0x0407);

    for (const char* path : {"\\StringFileInfo\\040904b0\\LegalCopyright",
                             "\\stringfileinfo\\040904B0\\legalcopyright"}) {
        const auto notice = parsed->Query(path);
        ASSERT_TRUE(notice) << path;
        EXPECT_EQ(std::get<QString>(*notice), "Belvane Ltd. All rights reserved.");
    }
    EXPECT_EQ(std::get<QString>(*parsed->Query("\\StringFileInfo\\040904b0\\Comments")), "a = b");
    for (const char* path :
         {"\\StringFileInfo\\040704e4\\LegalCopyright", "\\StringFileInfo\\040904b0\\CompanyName",
          "\\VarFileInfo", "\\StringFileInfo\\040904b0"})
        EXPECT_FALSE(parsed->Query(path)) << path;
}

TEST(VersionBlockTest, VersionFieldsAreDecimal) {
    struct Case {
        const char* version;
        std::uint32_t ms;
        std::uint32_t ls;
    };
    const Case cases[] = {
        {"1.010.0.1", 0x0001000A, 0x00000001},
        {"1.08.0.1", 0x00010008, 0x00000001},
        {"01.2.3.09", 0x00010002, 0x00030009},
        {"65535.0.0.0", 0xFFFF0000, 0x00000000},
    };
    for (const Case& c : cases) {
        const std::optional<VersionBlock> parsed = VersionBlock::Parse(
            QByteArray("[Fixed]\nFileVersion=") + c.version + "\nProductVersion=" + c.version);
        ASSERT_TRUE(parsed) << c.version;
        const auto root = parsed->Query("\\");
        ASSERT_TRUE(root) << c.version;
        const auto& fixed = std::get<VersionBlock::FixedFileInfo>(*root);
        EXPECT_EQ(fixed.fileVersionMS, c.ms) << c.version;
        EXPECT_EQ(fixed.fileVersionLS, c.ls) << c.version;
        EXPECT_EQ(fixed.productVersionMS, c.ms) << c.version;
        EXPECT_EQ(fixed.productVersionLS, c.ls) << c.version;
    }
}

TEST(VersionBlockTest, AnEmptyBlockAnswersNothing) {
    const std::optional<VersionBlock> parsed = VersionBlock::Parse("");
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->Query("\\"));
    EXPECT_FALSE(parsed->Query("\\VarFileInfo\\Translation"));
}

TEST(VersionBlockTest, RejectsMalformedBlocks) {
    const char* malformed[] = {
        "[Fixed]\nFileVersion=1.2.3\n",
        "[Fixed]\nFileVersion=1.2.3.65536\n",
        "[Fixed]\nFileVersion=1.2.3.-1\n",
        "[Fixed]\nFileVersion=1.0x10.0.1\n",
        "[Fixed]\nFileFlags=x\n",
        "[Fixed]\nUnknown=1\n",
        "[VarFileInfo]\nTranslation=0x0409\n",
        "[VarFileInfo]\nTranslation=0x10000 0x04B0\n",
        "[StringFileInfo\\040904b0]\nno equals sign\n",
        "key=outside any section\n",
    };
    for (const char* text : malformed)
        EXPECT_FALSE(VersionBlock::Parse(text)) << text;
}

// A block of this test program's own, in a section named as no program's.
asm(".pushsection .test-fixture.version, \"a\", @progbits\n"
    ".ascii \"[Fixed]\\nFileVersion=4.3.2.1\\n\"\n"
    ".popsection\n");

TEST(VersionResourceTest, ReadsTheSectionTheProgramRegisteredAndNoOther) {
    const QString self = QStringLiteral("/proc/self/exe");
    EXPECT_FALSE(VersionResource::Read(self)) << "before the program names its section";

    const struct {
        const char* section;
        std::optional<QByteArray> block;
    } cases[] = {
        {".test-fixture.version", QByteArray("[Fixed]\nFileVersion=4.3.2.1\n")},
        {".test-fixture", std::nullopt},
        {".test-fixture.version.old", std::nullopt},
        {".no-such.version", std::nullopt},
    };
    for (const auto& c : cases) {
        VersionResource::Register(c.section);
        EXPECT_EQ(VersionResource::Read(self), c.block) << c.section;
    }

    VersionResource::Register(".test-fixture.version");
    EXPECT_FALSE(VersionResource::Read("/nonexistent/program"));
    QTemporaryFile notElf;
    ASSERT_TRUE(notElf.open());
    notElf.write("\x7f"
                 "ELF but not really");
    notElf.close();
    EXPECT_FALSE(VersionResource::Read(notElf.fileName()));
}

} // namespace
