#pragma once

#include <QIcon>
#include <QString>

// The program's string table and icons, kept as Qt resources.
class Resources {
public:
    static constexpr int IDS_ABOUTBOX = 101;
    static constexpr int IDR_MAINFRAME = 128;

    // Empty when the table has no such string.
    static QString LoadString(int id);
    // Null when there is no such icon.
    static QIcon LoadIcon(int id);
};
