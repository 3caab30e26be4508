#pragma once

#include "DialogIds.h"

#include <QString>

#include <vector>

enum : unsigned {
    MB_OK = 0x00000000,
    MB_ICONERROR = 0x00000010,
};

// The one message box of the program: a critical box with an OK button, captioned with the
// application name. Returns IDOK.
int AfxMessageBox(const QString& text, unsigned type = MB_OK | MB_ICONERROR);

// While one exists, AfxMessageBox shows nothing and records what it would have shown. Hooks
// nest: the newest of those still alive records, whichever order they end in.
class MessageBoxHook {
public:
    struct Message {
        QString text;
        unsigned type;
    };

    MessageBoxHook();
    ~MessageBoxHook();
    MessageBoxHook(const MessageBoxHook&) = delete;
    MessageBoxHook& operator=(const MessageBoxHook&) = delete;

    const std::vector<Message>& Messages() const { return m_messages; }
    // The texts in the order shown; handy to compare against a list.
    std::vector<QString> Texts() const;

private:
    friend int AfxMessageBox(const QString&, unsigned);
    std::vector<Message> m_messages;
    MessageBoxHook* m_outer;
};
