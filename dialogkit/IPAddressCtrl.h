#pragma once

#include <QFrame>
#include <array>

class QLineEdit;

// An IPv4 address entry of four fields, 0 to 255 each, that behaves as one
// control towards the dialog: one tab stop, the fields reached by typing.
class IPAddressCtrl : public QFrame {
    Q_OBJECT

public:
    explicit IPAddressCtrl(QWidget* parent = nullptr);

    // Fills the four fields' values, first field first (blank fields as 0);
    // returns how many fields are not blank.
    int GetAddress(unsigned char& field0, unsigned char& field1, unsigned char& field2,
                   unsigned char& field3) const;
    // Spreads a dotted text over the fields; fields it does not reach stay blank.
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
    void OnFieldEdited(int index, const QString& text);
    // Puts the dot-separated parts of text into the fields from index on; an
    // empty part leaves its field alone. Returns the index of the last field reached.
    int Spread(int index, const QString& text);
    void FocusField(int index, bool selectAll);
    bool LeaveControl(bool forward);
    bool HasFocusInside() const;

    std::array<QLineEdit*, FieldCount> m_fields{};
};
