#pragma once

#include "app/ScriptingModel.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace ledgora::dbus {

// What a script's arguments stand for, read from their D-Bus values. Numbers of any D-Bus
// number type are converted (a double only when it is whole where a whole number is asked
// for); any other type is refused. Each reader answers nothing and sets `error` (naming the
// key) when it refuses.

// The dictionary (a{sv}) that a method takes, its values unwrapped from their variants.
QVariantMap dictionaryArgument(const QVariant& argument);
// A property's new value, unwrapped from its variant.
QVariant unwrappedValue(const QVariant& value);
// The D-Bus signature of a value as the bus carried it ("s", "i", "ai", ...).
QString signatureOf(const QVariant& value);

std::optional<int> wholeNumberArgument(const QVariant& value, const QString& key, QString& error);
std::optional<double> numberArgument(const QVariant& value, const QString& key, QString& error);
std::optional<QString> textArgument(const QVariant& value, const QString& key, QString& error);

// The arguments of the three commands, with their keys as scripts write them; an unknown key
// is refused too, so that a misspelt one is not silently ignored.
std::optional<NewRecordArguments> newRecordArguments(const QVariantMap& map, QString& error);
std::optional<ExtractArguments> extractArguments(const QVariantMap& map, QString& error);
std::optional<SortArguments> sortArguments(const QVariantMap& map, QString& error);

}  // namespace ledgora::dbus
