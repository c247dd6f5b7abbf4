/*
 * Turns the loosely typed values of a D-Bus call into the argument structs of the scripting
 * commands. A dictionary is first unwrapped by dictionaryArgument; the reader of a command then
 * refuses unknown keys and passes each value present to a reader for its type. A key that is
 * absent leaves its member of the struct as it was constructed. The first refusal ends the
 * reading, and its text in `error` is meant to go back to the script.
 */
#include "dbus/ScriptArguments.h"

#include "model/Field.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QStringList>

#include <cmath>
#include <limits>

namespace ledgora::dbus {

namespace {

QString quoted(const QString& key) {
    return QStringLiteral("\"") + key + QStringLiteral("\"");
}

// Names the type that was really sent, for example: "year" must be a whole number, not a value of
// type s.
QString refusedType(const QVariant& value, const QString& key, const char* wanted) {
    return quoted(key) + QStringLiteral(" must be ") + QLatin1String(wanted) +
           QStringLiteral(", not a value of type ") + signatureOf(value);
}

// Booleans are left out on purpose of the switch, so true is refused rather than read as 1; a
// D-Bus byte does count as a number.
bool isNumber(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// The keys a command knows, in the words of its error.
bool knownKeys(const QVariantMap& map, const QStringList& keys, QString& error) {
    // The map is sorted by key, so with several unknown keys the first in that order is named. The
    // comparison is case-sensitive: "Year" is unknown where "year" is expected.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!keys.contains(it.key())) {
            error = QStringLiteral("unknown key ") + quoted(it.key()) +
                    QStringLiteral(" (the keys are ") + keys.join(QStringLiteral(", ")) +
                    QStringLiteral(")");
            return false;
        }
    }
    return true;
}

// Accepts three shapes: a string is passed on unparsed, a number becomes a single index, and an
// array becomes a list of indices. Whether the indices exist is not decided here, because the
// number of categories or payways is not known at this point.
std::optional<IndexArgument> indexArgument(const QVariant& value, const QString& key,
                                           QString& error) {
    if (value.metaType().id() == QMetaType::QString) {
        return IndexArgument(value.toString().toStdString());
    }
    if (isNumber(value)) {
        if (const auto index = wholeNumberArgument(value, key, error)) {
            return IndexArgument(*index);
        }
        return std::nullopt;
    }
    QVariantList items;
    // Qt hands over container types it has not converted as a QDBusArgument, which must be read
    // element by element; a list already converted takes the branch below.
    if (value.canConvert<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentType() != QDBusArgument::ArrayType) {
            error = refusedType(value, key, "an index, a string of indices or an array of them");
            return std::nullopt;
        }
        argument.beginArray();
        while (!argument.atEnd()) {
            // asVariant() also moves on to the next element, which is what lets the loop end.
            // Elements of an array of variants are unwrapped, so "ai" and "av" read alike.
            QVariant item = argument.asVariant();
            items.append(unwrappedValue(item));
        }
        argument.endArray();
    } else if (value.metaType().id() == QMetaType::QVariantList) {
        items = value.toList();
    } else {
        error = refusedType(value, key, "an index, a string of indices or an array of them");
        return std::nullopt;
    }
    // One bad item refuses the whole array. An empty array gives an empty list of indices, which
    // is not the same as leaving the key out.
    std::vector<int> indices;
    for (const QVariant& item : items) {
        const auto index = wholeNumberArgument(item, key, error);
        if (!index) {
            return std::nullopt;
        }
        indices.push_back(*index);
    }
    return IndexArgument(std::move(indices));
}

}  // namespace

// Recursive because a variant may itself hold a variant: 5 wrapped twice still comes out as 5.
QVariant unwrappedValue(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        return unwrappedValue(value.value<QDBusVariant>().variant());
    }
    return value;
}

// A value still in marshalled form knows its own signature; any other is looked up by its Qt type.
// A type that Qt D-Bus has no signature for gives "?", so the error text can still be built.
QString signatureOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return value.value<QDBusArgument>().currentSignature();
    }
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature ? QString::fromLatin1(signature) : QStringLiteral("?");
}

// A dictionary arrives marshalled from the bus but may also be a ready map. An argument that is
// neither converts to an empty map.
QVariantMap dictionaryArgument(const QVariant& argument) {
    QVariantMap map;
    if (argument.metaType() == QMetaType::fromType<QDBusArgument>()) {
        map = qdbus_cast<QVariantMap>(argument.value<QDBusArgument>());
    } else {
        map = argument.toMap();
    }
    // The readers look at the type of the value itself, so a variant left around it would make
    // them refuse a good number or string.
    for (auto it = map.begin(); it != map.end(); ++it) {
        it.value() = unwrappedValue(it.value());
    }
    return map;
}

// Doubles, unsigned 64-bit values and the remaining integer types are checked apart, because no
// single conversion holds all of them. 5 and 5.0 both give 5, while 5.5 is refused.
std::optional<int> wholeNumberArgument(const QVariant& value, const QString& key, QString& error) {
    if (!isNumber(value)) {
        error = refusedType(value, key, "a whole number");
        return std::nullopt;
    }
    if (value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble();
        // The range is tested before the cast, since casting a double that int cannot hold is
        // undefined.
        if (!std::isfinite(number) || number != std::trunc(number) ||
            std::fabs(number) > std::numeric_limits<int>::max()) {
            // Seventeen digits show why a value that looks whole was refused, where a shorter form
            // could round the fraction away.
            error = quoted(key) + QStringLiteral(" must be a whole number, not ") +
                    QString::number(number, 'g', 17);
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.metaType().id() == QMetaType::ULongLong) {
        // Compared as unsigned, because values from 2^63 up do not fit the signed type used below.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<int>::max())) {
            error = quoted(key) + QStringLiteral(" is too large: ") + value.toString();
            return std::nullopt;
        }
        return static_cast<int>(value.toULongLong());
    }
    // Every type that gets this far fits into 64 signed bits, so the conversion loses nothing
    // before the range is tested.
    const qlonglong number = value.toLongLong();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        error = quoted(key) + QStringLiteral(" is too large: ") + value.toString();
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Takes integers as well as doubles, so a script may write 12 for 12.0. NaN and the infinities are
// refused.
std::optional<double> numberArgument(const QVariant& value, const QString& key, QString& error) {
    if (!isNumber(value)) {
        error = refusedType(value, key, "a number");
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number)) {
        error = quoted(key) + QStringLiteral(" must be a finite number");
        return std::nullopt;
    }
    return number;
}

// Strict on purpose of keeping types apart: a number is not turned into text, so 42 given for a
// text key is an error.
std::optional<QString> textArgument(const QVariant& value, const QString& key, QString& error) {
    if (value.metaType().id() != QMetaType::QString) {
        error = refusedType(value, key, "a string");
        return std::nullopt;
    }
    return value.toString();
}

std::optional<NewRecordArguments> newRecordArguments(const QVariantMap& map, QString& error) {
    if (!knownKeys(map,
                   {QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("date"),
                    QStringLiteral("category"), QStringLiteral("details"), QStringLiteral("amount"),
                    QStringLiteral("payway")},
                   error)) {
        return std::nullopt;
    }
    NewRecordArguments arguments;
    // Pairs each key with the member it fills, so another whole-number key needs a row here and an
    // entry in the list of known keys above. The order of the rows decides which of several bad
    // values is reported.
    const std::pair<const char*, std::optional<FieldValue>*> wholeNumbers[] = {
        {"year", &arguments.year},         {"month", &arguments.month},   {"date", &arguments.date},
        {"category", &arguments.category}, {"payway", &arguments.payway},
    };
    for (const auto& [key, field] : wholeNumbers) {
        const QString name = QLatin1String(key);
        if (map.contains(name)) {
            const auto number = wholeNumberArgument(map.value(name), name, error);
            if (!number) {
                return std::nullopt;
            }
            *field = FieldValue(*number);
        }
    }
    if (map.contains(QStringLiteral("amount"))) {
        const auto amount =
            numberArgument(map.value(QStringLiteral("amount")), QStringLiteral("amount"), error);
        if (!amount) {
            return std::nullopt;
        }
        // Amounts are held as float, with about seven significant digits: 1234567.89 is stored as
        // 1234567.875.
        arguments.amount = FieldValue(static_cast<float>(*amount));
    }
    if (map.contains(QStringLiteral("details"))) {
        const auto details =
            textArgument(map.value(QStringLiteral("details")), QStringLiteral("details"), error);
        if (!details) {
            return std::nullopt;
        }
        arguments.details = FieldValue(details->toStdString());
    }
    return arguments;
}

// Reads the conditions of an extraction. These keys start with a capital letter, unlike those of a
// new record, and the check is case-sensitive.
std::optional<ExtractArguments> extractArguments(const QVariantMap& map, QString& error) {
    if (!knownKeys(
            map,
            {QStringLiteral("Details"), QStringLiteral("Date"), QStringLiteral("Payway"),
             QStringLiteral("Category"), QStringLiteral("AmountMax"), QStringLiteral("AmountMin")},
            error)) {
        return std::nullopt;
    }
    ExtractArguments arguments;
    if (map.contains(QStringLiteral("Details"))) {
        const auto details =
            textArgument(map.value(QStringLiteral("Details")), QStringLiteral("Details"), error);
        if (!details) {
            return std::nullopt;
        }
        arguments.details = details->toStdString();
    }
    if (map.contains(QStringLiteral("Date"))) {
        // Days are a string of days and ranges ("1-10 15"); one day may be given as a number.
        const QVariant date = map.value(QStringLiteral("Date"));
        if (isNumber(date)) {
            const auto day = wholeNumberArgument(date, QStringLiteral("Date"), error);
            if (!day) {
                return std::nullopt;
            }
            // Brought to the same text form as a string of days, so 15 and 15.0 both become "15"
            // and later code handles one form.
            arguments.date = std::to_string(*day);
        } else if (const auto days = textArgument(date, QStringLiteral("Date"), error)) {
            arguments.date = days->toStdString();
        } else {
            return std::nullopt;
        }
    }
    for (const auto& [key, field] :
         {std::pair{"Payway", &arguments.payway}, std::pair{"Category", &arguments.category}}) {
        const QString name = QLatin1String(key);
        if (map.contains(name)) {
            auto indices = indexArgument(map.value(name), name, error);
            if (!indices) {
                return std::nullopt;
            }
            *field = std::move(*indices);
        }
    }
    for (const auto& [key, field] : {std::pair{"AmountMax", &arguments.amountMax},
                                     std::pair{"AmountMin", &arguments.amountMin}}) {
        const QString name = QLatin1String(key);
        if (map.contains(name)) {
            const auto amount = numberArgument(map.value(name), name, error);
            if (!amount) {
                return std::nullopt;
            }
            *field = static_cast<float>(*amount);
        }
    }
    return arguments;
}

std::optional<SortArguments> sortArguments(const QVariantMap& map, QString& error) {
    if (!knownKeys(map,
                   {QStringLiteral("sortKey"), QStringLiteral("ascend"), QStringLiteral("descend")},
                   error)) {
        return std::nullopt;
    }
    SortArguments arguments;
    if (map.contains(QStringLiteral("sortKey"))) {
        const auto key =
            textArgument(map.value(QStringLiteral("sortKey")), QStringLiteral("sortKey"), error);
        if (!key) {
            return std::nullopt;
        }
        // Checked here so that a misspelt key is answered with the list of valid ones instead of
        // reaching the sort.
        if (!fieldNamed(key->toStdString())) {
            error = QStringLiteral(
                        "\"sortKey\" must be one of Year, Month, Date, Category, "
                        "Details, Amount, Payway, not \"") +
                    *key + QStringLiteral("\"");
            return std::nullopt;
        }
        arguments.sortKey = key->toStdString();
    }
    // Only their presence counts.
    arguments.ascend = map.contains(QStringLiteral("ascend"));
    // Even {"descend": false} sets the flag. Both flags can be set at once, and this reader does
    // not choose between them.
    arguments.descend = map.contains(QStringLiteral("descend"));
    return arguments;
}

}  // namespace ledgora::dbus
