#include "ui/CAboutDlg.h"

#include "ui/VersionBlock.h"
#include "ui/VersionResource.h"

#include <QCoreApplication>

CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(IDD, parent), m_ownBlock(true) {}

CAboutDlg::CAboutDlg(std::optional<QByteArray> versionBlock, QWidget* parent)
    : TemplateDialog(IDD, parent), m_ownBlock(false), m_givenBlock(std::move(versionBlock)) {}

std::optional<QByteArray> CAboutDlg::ReadVersionBlock() const {
    if (m_ownBlock)
        return VersionResource::Read(QCoreApplication::applicationFilePath());
    return m_givenBlock;
}

bool CAboutDlg::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    const std::optional<QByteArray> data = ReadVersionBlock();
    const std::optional<VersionBlock> block = data ? VersionBlock::Parse(*data) : std::nullopt;
    if (!block)
        return true;

    const std::optional<VersionBlock::Value> root = block->Query(QStringLiteral("\\"));
    if (const auto* fixed = root ? std::get_if<VersionBlock::FixedFileInfo>(&*root) : nullptr) {
        SetDlgItemText(IDC_VERSION, QString::asprintf(
                                        "Tormik Utility Version %u.%u.%u.%u",
                                        fixed->fileVersionMS >> 16, fixed->fileVersionMS & 0xFFFF,
                                        fixed->fileVersionLS >> 16, fixed->fileVersionLS & 0xFFFF));
    }

    const std::optional<VersionBlock::Value> translations =
        block->Query(QStringLiteral("\\VarFileInfo\\Translation"));
    const auto* table = translations
                            ? std::get_if<std::vector<VersionBlock::Translation>>(&*translations)
                            : nullptr;
    if (!table || table->empty())
        return true;
    const unsigned long languageAndCodePage =
        (unsigned long)table->front().language << 16 | table->front().codePage;
    const std::optional<VersionBlock::Value> notice = block->Query(
        QString::asprintf("\\StringFileInfo\\%08lx\\%s", languageAndCodePage, "LegalCopyright"));
    if (const auto* text = notice ? std::get_if<QString>(&*notice) : nullptr)
        SetDlgItemText(IDC_COPYRIGHT, *text);
    return true;
}
