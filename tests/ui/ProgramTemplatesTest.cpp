/*
 * Loads each dialog template by id with DialogTemplate::Load and compares it with the table below:
 * caption, size placed at the origin, font, window styles, then every control in template order
 * with id, kind, text, rectangle, styles, buddy and accessible name. The test is parameterized
 * over the table, one instance per template. Style lists are compared sorted, so their order does
 * not matter, while the order of the controls does.
 */
#include "dialogkit/DialogTemplate.h"

#include <gtest/gtest.h>

#include <vector>

// The program's own templates as its windows must show them: the one place that states each
// caption, label and button text.
namespace {

// id is -1 for controls without one of their own; buddy -1 means no named control and an empty
// accessibleName means none is given.
struct Control {
    int id;
    const char* kind;
    const char* text;
    QRect rect;
    QStringList styles;
    // The control a static names for screen readers, and a name given without a label.
    int buddy = -1;
    const char* accessibleName = "";
};

// size is checked as a rectangle at (0, 0).
struct TemplateCase {
    int id;
    const char* caption;
    QSize size;
    QStringList styles;
    std::vector<Control> controls;
};

// Lets gtest name a failing parameter by its template id instead of printing the raw bytes of the
// struct.
void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << "template " << c.id;
}

// Shared style lists: tab for plain buttons and controls, edit for bordered, horizontally
// scrolling edits, group for labels.
const QStringList tab{"tabstop"};
const QStringList edit{"border", "autohscroll", "tabstop"};
const QStringList group{"group"};

// Statics name their field through buddy. In template 129 the enabled tab-stop controls run OK,
// Cancel, Name edit, address, Community edit, list, Add, Edit, Delete, Test, the order the device
// dialog's tab test walks.
const TemplateCase templates[] = {
    {100,
     "About Tormik",
     {221, 62},
     {"modalframe", "setfont", "fixedsys", "popup", "caption", "sysmenu"},
     {{-1, "icon", "128", {14, 14, 20, 20}, {}},
      {1008, "static", "Tormik, Version 1.0", {42, 14, 159, 8}, {"noprefix", "group"}},
      {1009, "static", "Copyright (C) 2026 Belvane Ltd", {42, 26, 172, 8}, group},
      {1, "defbutton", "OK", {164, 41, 50, 14}, {"tabstop", "group"}}}},
    {102,
     "Tormik - Belvane",
     {317, 143},
     {"setfont", "fixedsys", "popup", "visible", "caption", "sysmenu", "thickframe"},
     {{2, "button", "Exit", {260, 122, 50, 14}, tab},
      {1000, "button", "Load", {209, 7, 50, 14}, {"disabled", "tabstop"}},
      {-1, "static", "Settings", {7, 10, 27, 8}, {"disabled", "group"}, 1003},
      {1001, "button", "Save", {260, 7, 50, 14}, {"disabled", "tabstop"}},
      {1003, "edit", "", {38, 7, 160, 14}, {"disabled", "border", "autohscroll", "tabstop"}},
      {1004, "button", "Add", {260, 31, 50, 14}, tab},
      {1005, "button", "Edit", {260, 48, 50, 14}, tab},
      {1006, "button", "Delete", {260, 65, 50, 14}, tab},
      {1007, "button", "About", {204, 122, 50, 14}, tab},
      {1010, "button", "Schedule", {145, 122, 50, 14}, {"disabled", "tabstop"}},
      {1012,
       "listview",
       "",
       {7, 32, 247, 85},
       {"report", "alignleft", "border", "tabstop"},
       -1,
       "Devices"}}},
    {129,
     "Device Settings",
     {361, 172},
     {"popup", "caption", "sysmenu", "modalframe", "setfont", "fixedsys"},
     {{1, "defbutton", "OK", {248, 151, 50, 14}, tab},
      {2, "button", "Cancel", {304, 151, 50, 14}, tab},
      {-1, "static", "Name", {7, 10, 19, 8}, group, 1003},
      {1003, "edit", "", {48, 7, 100, 14}, edit},
      {-1, "static", "IP Address", {7, 26, 36, 8}, group, 1011},
      {1011, "ipaddress", "", {48, 23, 100, 15}, tab},
      {-1, "static", "Community", {157, 26, 36, 8}, group, 1004},
      {1004, "edit", "", {198, 23, 100, 14}, edit},
      {1013,
       "listview",
       "",
       {7, 42, 290, 99},
       {"border", "tabstop", "report", "singlesel", "alignleft"},
       -1,
       "OIDs"},
      {1000, "button", "Add", {304, 41, 50, 14}, tab},
      {1001, "button", "Edit", {304, 57, 50, 14}, tab},
      {1002, "button", "Delete", {304, 72, 50, 14}, tab},
      {1005, "button", "Test", {304, 23, 50, 14}, tab},
      {-1, "static", "Log File", {157, 10, 25, 8}, {"group", "disabled"}, 1007},
      {1006, "button", "Browse", {304, 7, 50, 14}, {"tabstop", "disabled"}},
      {1007, "edit", "", {198, 7, 100, 14}, {"border", "tabstop", "autohscroll", "disabled"}}}},
    {130,
     "OID",
     {294, 62},
     {"modalframe", "setfont", "fixedsys", "popup", "caption", "sysmenu"},
     {{1, "defbutton", "OK", {183, 41, 50, 14}, tab},
      {2, "button", "Cancel", {237, 41, 50, 14}, tab},
      {1000, "button", "Test", {237, 23, 50, 14}, tab},
      {-1, "static", "OID", {7, 26, 14, 8}, group, 1003},
      {1003, "edit", "", {28, 23, 205, 14}, edit},
      {1004, "edit", "", {28, 7, 205, 14}, edit},
      {-1, "static", "Name", {7, 10, 19, 8}, group, 1004}}},
};

class TemplateDataTest : public ::testing::TestWithParam<TemplateCase> {};

// Takes the list by value and sorts the copy.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

// The count is asserted first so the indexed loop stays in range; SCOPED_TRACE numbers controls
// from 1 and adds the expected id to every failure.
TEST_P(TemplateDataTest, MatchesItsTableControlByControlInTemplateOrder) {
    const TemplateCase& expected = GetParam();
    const std::optional<DialogTemplate> loaded = DialogTemplate::Load(expected.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->caption, expected.caption);
    EXPECT_EQ(loaded->rect, QRect(QPoint(0, 0), expected.size));
    EXPECT_EQ(loaded->fontFace, "MS Shell Dlg");
    EXPECT_EQ(loaded->fontPoints, 8);
    EXPECT_EQ(Sorted(loaded->styles), Sorted(expected.styles));
    ASSERT_EQ(loaded->controls.size(), expected.controls.size());
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
        const ControlTemplate& control = loaded->controls[i];
        const Control& want = expected.controls[i];
        SCOPED_TRACE(testing::Message() << "control " << i + 1 << " id " << want.id);
        EXPECT_EQ(control.id, want.id);
        EXPECT_EQ(control.kind, want.kind);
        EXPECT_EQ(control.text, want.text);
        EXPECT_EQ(control.rect, want.rect);
        EXPECT_EQ(Sorted(control.styles), Sorted(want.styles));
        EXPECT_EQ(control.buddy, want.buddy);
        EXPECT_EQ(control.accessibleName, want.accessibleName);
    }
}

// One test instance per entry of templates, each named through PrintTo on failure.
INSTANTIATE_TEST_SUITE_P(Program, TemplateDataTest, ::testing::ValuesIn(templates));

} // namespace
