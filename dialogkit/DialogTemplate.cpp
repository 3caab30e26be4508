#include "dialogkit/DialogTemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace {

QStringList ToStringList(const QJsonValue& value) {
    QStringList list;
    for (const auto& item : value.toArray())
        list.append(item.toString());
    return list;
}

bool HasIntegers(const QJsonObject& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isDouble() || value.toDouble() != value.toInt())
            return false;
    }
    return true;
}

QRect ToRect(const QJsonObject& object, const char* widthKey, const char* heightKey) {
    return QRect(object.value("x").toInt(), object.value("y").toInt(),
                 object.value(QLatin1String(widthKey)).toInt(),
                 object.value(QLatin1String(heightKey)).toInt());
}

std::optional<DialogTemplate> Read(int templateId) {
    QFile file(QStringLiteral(":/dialogs/%1.json").arg(templateId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<DialogTemplate> loaded = DialogTemplate::FromJson(file.readAll());
    if (loaded && loaded->id != templateId)
        return std::nullopt;
    return loaded;
}

} // namespace

std::optional<DialogTemplate> DialogTemplate::Load(int templateId) {
    // The templates are compiled into the program and never change: each is parsed once, not
    // every time a dialog is made from it.
    static std::map<int, std::optional<DialogTemplate>> parsed;
    auto found = parsed.find(templateId);
    if (found == parsed.end())
        found = parsed.emplace(templateId, Read(templateId)).first;
    return found->second;
}

std::optional<DialogTemplate> DialogTemplate::FromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject root = document.object();
    if (!HasIntegers(root, {"id", "x", "y", "width", "height"}) ||
        !root.value("controls").isArray())
        return std::nullopt;

    DialogTemplate dialog;
    dialog.id = root.value("id").toInt();
    dialog.caption = root.value("caption").toString();
    dialog.rect = ToRect(root, "width", "height");
    const QJsonObject font = root.value("font").toObject();
    dialog.fontFace = font.value("face").toString();
    dialog.fontPoints = font.value("points").toInt(8);
    dialog.styles = ToStringList(root.value("styles"));
    for (const auto& value : root.value("controls").toArray()) {
        const QJsonObject object = value.toObject();
        if (!HasIntegers(object, {"id", "x", "y", "w", "h"}) || !object.value("kind").isString())
            return std::nullopt;
        if (object.contains("buddy") && !HasIntegers(object, {"buddy"}))
            return std::nullopt;
        dialog.controls.push_back({object.value("id").toInt(), object.value("kind").toString(),
                                   object.value("text").toString(), ToRect(object, "w", "h"),
                                   ToStringList(object.value("styles")),
                                   object.value("buddy").toInt(-1),
                                   object.value("accessibleName").toString()});
    }
    return dialog;
}
