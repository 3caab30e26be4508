#pragma once

#include "dialogkit/DialogIds.h"

#include <QString>

#include <vector>

enum : unsigned {
    MB_OK = 0x00000000,
    MB_ICONERROR = 0x00000010,
};

// The one message box of the program: a critical box with an OK button, captioned with the
// application name. Returns IDOK.
int AfxMessageBox(const QString& text, unsigned type = MB_OK | MB_ICONERROR);

// The program's question before something is lost: a warning box with Yes and No, captioned
// as every box. No is the default and the answer of Escape and the close box, so that a key
// pressed in haste loses nothing. Returns IDYES or IDNO.
int AskYesNo(const QString& text);

// While one exists, AfxMessageBox and AskYesNo show nothing and record what they would have
// shown: the messages, and apart from them the questions, which it answers. Hooks nest: the
// newest of those still alive records, whichever order they end in.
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
    // The texts of the questions asked, in order.
    const std::vector<QString>& Questions() const { return m_questions; }
    // What each question is answered from now on: IDYES or IDNO. Yes until set, as by a user who
    // confirms, so that a window a test closes does close.
    void SetAnswer(int answer) { m_answer = answer; }

private:
    friend int AfxMessageBox(const QString&, unsigned);
    friend int AskYesNo(const QString&);
    std::vector<Message> m_messages;
    std::vector<QString> m_questions;
    MessageBoxHook* m_outer;
    int m_answer = IDYES;
};
