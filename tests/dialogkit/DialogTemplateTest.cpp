#include "dialogkit/DialogTemplate.h"

#include <gtest/gtest.h>

#include <vector>

// Loads the test's own fixture templates (templates/), which the test carries as the resources a
// program would.
namespace {

TEST(DialogTemplateTest, LoadsEveryFieldOfATemplateInTemplateOrder) {
    const std::optional<DialogTemplate> loaded = DialogTemplate::Load(2);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id, 2);
    EXPECT_EQ(loaded->caption, "Kit Entry");
    EXPECT_EQ(loaded->rect, QRect(0, 0, 200, 62));
    EXPECT_EQ(loaded->fontFace, "Kit Sans");
    EXPECT_EQ(loaded->fontPoints, 9);
    EXPECT_EQ(loaded->styles, (QStringList{"modalframe", "popup", "caption", "sysmenu"}));

    const QStringList edit{"border", "tabstop", "autohscroll"};
    const struct {
        int id;
        const char* kind;
        const char* text;
        QRect rect;
        QStringList styles;
        int buddy;
    } controls[] = {
        {1, "defbutton", "OK", {90, 41, 50, 14}, {"tabstop"}, -1},
        {2, "button", "Cancel", {145, 41, 50, 14}, {"tabstop"}, -1},
        {20, "button", "Check", {145, 23, 50, 14}, {"tabstop"}, -1},
        {-1, "static", "Value", {7, 26, 20, 8}, {"group"}, 21},
        {21, "edit", "", {30, 23, 110, 14}, edit, -1},
        {22, "edit", "", {30, 7, 110, 14}, edit, -1},
        {-1, "static", "Label", {7, 10, 20, 8}, {"group"}, 22},
    };
    ASSERT_EQ(loaded->controls.size(), std::size(controls));
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const ControlTemplate& control = loaded->controls[i];
        SCOPED_TRACE(testing::Message() << "control " << i + 1);
        EXPECT_EQ(control.id, controls[i].id);
        EXPECT_EQ(control.kind, controls[i].kind);
        EXPECT_EQ(control.text, controls[i].text);
        EXPECT_EQ(control.rect, controls[i].rect);
        EXPECT_EQ(control.styles, controls[i].styles);
        EXPECT_EQ(control.buddy, controls[i].buddy);
        EXPECT_EQ(control.accessibleName, "");
    }

    const std::optional<DialogTemplate> panel = DialogTemplate::Load(1);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->controls.size(), 8u);
    EXPECT_EQ(panel->controls[6].kind, "listview");
    EXPECT_EQ(panel->controls[6].accessibleName, "Items");
}

TEST(DialogTemplateTest, MissingOrMalformedTemplatesDoNotLoad) {
    EXPECT_FALSE(DialogTemplate::Load(999));
    EXPECT_FALSE(DialogTemplate::Load(3)) << "a template filed under another id than its own";
    const char* malformed[] = {
        "",
        "[]",
        R"({"id": 1, "x": 0, "y": 0, "width": 10, "height": 10})",
        R"({"id": 1, "x": 0, "y": 0, "width": 10.5, "height": 10, "controls": []})",
        R"({"id": 1, "x": 0, "y": 0, "width": 10, "height": 10,
            "controls": [{"id": 1, "kind": "button", "x": 0, "y": 0, "w": 5}]})",
        R"({"id": 1, "x": 0, "y": 0, "width": 10, "height": 10,
            "controls": [{"id": 1, "x": 0, "y": 0, "w": 5, "h": 5}]})",
        R"({"id": 1, "x": 0, "y": 0, "width": 10, "height": 10,
            "controls": [{"id": -1, "kind": "static", "x": 0, "y": 0, "w": 5, "h": 5,
                          "buddy": "1003"}]})",
    };
    for (const char* json : malformed)
        EXPECT_FALSE(DialogTemplate::FromJson(json)) << json;
}

} // namespace
