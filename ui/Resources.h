#pragma once

#include <QIcon>
#include <QString>

// The program's string table and icons, kept as Qt resources, and the section of the program
// file that holds its version block.
class Resources {
public:
    static constexpr int IDS_ABOUTBOX = 101;
    static constexpr int IDR_MAINFRAME = 128;

    // Empty when the table has no such string.
    static QString LoadString(int id);
    // Null when there is no such icon.
    static QIcon LoadIcon(int id);

    // Tells the toolkit how the program's icons load and where its version block is.
    static void RegisterWithToolkit();
};
