#pragma once

#include "dialogkit/TemplateDialog.h"

#include <QByteArray>

#include <optional>

// The About box: the icon and two lines read from the program's own version block.
class CAboutDlg : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    static constexpr int IDC_VERSION = 1008;
    static constexpr int IDC_COPYRIGHT = 1009;

    // Reads the block of the running executable when the box opens.
    explicit CAboutDlg(QWidget* parent = nullptr);
    // Reads the given block instead; empty stands for an executable without one.
    explicit CAboutDlg(std::optional<QByteArray> versionBlock, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    std::optional<QByteArray> ReadVersionBlock() const;

    bool m_ownBlock;
    std::optional<QByteArray> m_givenBlock;
};
