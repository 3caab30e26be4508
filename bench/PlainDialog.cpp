#include "bench/PlainDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

QPushButton* Button(const char* text, QWidget* parent, bool enabled = true) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setEnabled(enabled);
    return button;
}

// A column of buttons from the top.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch();
    return column;
}

// A row of buttons at the right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// An address of four fields of digits parted by dots, as the address control is made of.
QFrame* AddressFields(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), frame);
    auto* fields = new QHBoxLayout(frame);
    fields->setContentsMargins(2, 0, 2, 0);
    fields->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            fields->addWidget(new QLabel(QStringLiteral("."), frame));
        auto* field = new QLineEdit(frame);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setValidator(digits);
        fields->addWidget(field, 1);
    }
    return frame;
}

QLabel* Label(const char* text, QWidget* parent, bool enabled = true) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setEnabled(enabled);
    return label;
}

QLineEdit* Edit(QWidget* parent, bool enabled = true) {
    auto* edit = new QLineEdit(parent);
    edit->setEnabled(enabled);
    return edit;
}

} // namespace

void PlainDialog::ShapeLike(QTableView& table, QAbstractItemModel& model, const View& view) {
    table.setShowGrid(false);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.verticalHeader()->hide();
    table.verticalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setDefaultSectionSize(view.rowHeight);
    table.setModel(&model);
    for (int column = 0; column < int(view.columnWidths.size()); ++column)
        table.setColumnWidth(column, view.columnWidths[std::size_t(column)]);
}

PlainDialog::PlainDialog(Kind kind, QAbstractItemModel& model, const View& view, QWidget* parent)
    : QDialog(parent) {
    auto* table = new QTableView(this);
    ShapeLike(*table, model, view);
    table->setFixedSize(view.size);

    auto* grid = new QGridLayout(this);
    if (kind == Kind::MainWindow) {
        setWindowTitle(QStringLiteral("Tormik"));
        grid->addWidget(Label("Settings", this, false), 0, 0);
        grid->addWidget(Edit(this, false), 0, 1);
        grid->addLayout(ButtonRow({Button("Load", this, false), Button("Save", this, false)}), 0,
                        2);
        grid->addWidget(table, 1, 0, 1, 2);
        grid->addLayout(
            ButtonColumn({Button("Add", this), Button("Edit", this), Button("Delete", this)}), 1,
            2);
        grid->addLayout(ButtonRow({Button("Schedule", this, false), Button("About", this),
                                   Button("Exit", this)}),
                        2, 0, 1, 3);
    } else {
        setWindowTitle(QStringLiteral("Device Settings"));
        grid->addWidget(Label("Name", this), 0, 0);
        grid->addWidget(Edit(this), 0, 1);
        grid->addWidget(Label("Log File", this, false), 0, 2);
        grid->addWidget(Edit(this, false), 0, 3);
        grid->addWidget(Button("Browse", this, false), 0, 4);
        grid->addWidget(Label("IP Address", this), 1, 0);
        grid->addWidget(AddressFields(this), 1, 1);
        grid->addWidget(Label("Community", this), 1, 2);
        grid->addWidget(Edit(this), 1, 3);
        grid->addWidget(Button("Test", this), 1, 4);
        grid->addWidget(table, 2, 0, 1, 4);
        grid->addLayout(
            ButtonColumn({Button("Add", this), Button("Edit", this), Button("Delete", this)}), 2,
            4);
        QPushButton* ok = Button("OK", this);
        ok->setDefault(true);
        grid->addLayout(ButtonRow({ok, Button("Cancel", this)}), 3, 0, 1, 5);
    }
}
