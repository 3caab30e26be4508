#pragma once

#include <QFrame>

#include <array>
#include <cstdint>

class QKeyEvent;
class SingleLineEdit;

// An IPv4 address entry of four fields, 0 to 255 each, that behaves as one
// control towards the dialog: one tab stop, the fields reached by typing. It
// changes only what the user types: a field holds at most three ASCII digits of
// a value up to 255 and beeps at a digit more, a dot only moves on, a paste
// either fills the whole address or goes in as typed digits, and Copy without a
// selection copies the whole address.
class IPAddressCtrl : public QFrame {
    Q_OBJECT

public:
    explicit IPAddressCtrl(QWidget* parent = nullptr);

    // Fills the four fields' values, first field first (blank fields as 0);
    // returns how many fields are not blank. A field holding text that could
    // not have been typed there counts as blank.
    int GetAddress(unsigned char& field0, unsigned char& field1, unsigned char& field2,
                   unsigned char& field3) const;
    // Shows the address of a text read as a paste reads it (ParseCopiedIPAddress); every field
    // is blank for a text that holds none.
    void SetWindowText(const QString& text);
    void ClearAddress();
    // Names each field for screen readers after the control's own name and its place in it.
    void NameFields(const QString& controlName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int FieldCount = 4;

    int IndexOf(const QObject* field) const;
    void OnFieldEdited(int index);
    void ShowAddress(const std::array<std::uint8_t, FieldCount>& address);
    // True where the control acts on the key itself instead of the field.
    bool OnFieldKey(int index, const QKeyEvent& key);
    void Paste(int index, const QString& pasted);
    void Copy(int index) const;
    void ShowContextMenu(int index, const QPoint& globalPos);
    void FocusField(int index, bool selectAll);
    bool LeaveControl(bool forward);
    bool HasFocusInside() const;

    std::array<SingleLineEdit*, FieldCount> m_fields{};
};
